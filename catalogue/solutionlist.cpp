/*
 * Replaces the whole contents of Solution_List with the given rows. The delete and every insert
 * run under one transaction and reuse one cached insert statement.
 */
#include "catalogue/solutionlist.h"

namespace plx {

void WriteSolutionList(Database& db, const QList<SolutionRow>& rows) {
    Transaction tx(db, Transaction::Kind::Immediate);
    db.exec(QStringLiteral("DELETE FROM Solution_List"));
    Statement& insert = db.cached(QStringLiteral(
        "INSERT INTO Solution_List (Product_ID, Width, Plies, Depth, Total_Width, Section_Size, "
        "Cost, Pass, SolutionPossible) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const SolutionRow& r : rows) {
        insert.bind(1, static_cast<int>(r.productId));
        insert.bind(2, r.width);
        insert.bind(3, static_cast<int>(r.plies));
        insert.bind(4, r.depth);
        insert.bind(5, r.totalWidth);
        insert.bind(6, r.sectionSize);
        insert.bind(7, r.cost.toDouble());
        // A passing row is stored as -1 and a failing one as 0, the same true/false spelling the
        // tick grid uses.
        insert.bind(8, r.passed ? -1 : 0);
        insert.bind(9, r.code);
        insert.run();
        // Resetting after each run lets the cached statement take the next row's bindings. Without
        // it, the second row could not be run.
        insert.reset();
    }
    // The delete and all inserts become visible together here, so readers never see a half-filled
    // table.
    tx.commit();
}

}  // namespace plx
