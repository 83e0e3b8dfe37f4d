#include "engine/search.h"

#include "catalogue/lookups.h"
#include "engine/kernel.h"
#include "engine/membercheck.h"
#include "units/numbers.h"

namespace plx {

namespace {

const QString kInch = QStringLiteral("\"");

struct SizeRow {
    double value;
    qint16 id;
};

QList<SizeRow> TickedSizes(TickList& list, const QString& valueCol, const QString& idCol) {
    QList<SizeRow> out;
    for (int i = 0; i < list.rowCount(); ++i) {
        if (!list.selected(i)) continue;
        const QString v = list.cell(i, valueCol);
        if (IsAllValue(v)) continue;
        SizeRow r{ParseNumber(v).value_or(0), 0};
        if (!idCol.isEmpty()) r.id = ToInt16(LeadingNumber(list.cell(i, idCol)));
        out.append(r);
    }
    return out;
}

void Pump(SearchContext& ctx) {
    if (ctx.hooks.processEvents) ctx.hooks.processEvents();
}

}  // namespace

void ClearSolutionList(SearchContext& ctx) {
    ctx.db.exec(QStringLiteral("DELETE FROM Solution_List"));
    ctx.grid.clear();
    ctx.grid.addColumn({QStringLiteral("Product_ID"), QStringLiteral(""), true});
    ctx.grid.addColumn(
        {QStringLiteral("Product_Desc"), QStringLiteral("Product Description"), false});
    Pump(ctx);
}

QList<int> SelectProducts(SelectionLists& lists) {
    QList<int> rows;
    for (int i = 0; i < lists.products.rowCount(); ++i)
        if (lists.products.selected(i) &&
            lists.products.cell(i, QStringLiteral("Product_Desc")) != QLatin1String("ALL"))
            rows << i;
    return rows;
}

void InsertSolution(SearchContext& ctx, double sectionSize, bool passed, const QString& code) {
    const MemberData& m = ctx.s.member;
    const Money cost =
        passed ? ProductPrice(ctx.db, ctx.s.product.ProductTypeID, sectionSize) : Money{};
    ctx.db.exec(QStringLiteral("INSERT INTO Solution_List (Product_ID, Width, Plies, Depth, "
                               "Total_Width, Section_Size, Cost, Pass, SolutionPossible) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {static_cast<int>(ctx.s.product.ProductTypeID), m.Width, static_cast<int>(m.Plies),
                 m.Depth, m.TotalWidth, sectionSize, cost.toDouble(), passed ? -1 : 0, code});
}

void SearchSolutions(SearchContext& ctx) {
    DesignState& s = ctx.s;
    // The list is emptied and refilled in one transaction that takes the write lock at once,
    // so a second writer can never mix its rows into ours.
    Transaction tx(ctx.db, Transaction::Kind::Immediate);
    ClearSolutionList(ctx);
    const QList<int> productRows = SelectProducts(ctx.lists);
    const QList<SizeRow> widths =
        TickedSizes(ctx.lists.widths, QStringLiteral("Width_Val"), QStringLiteral("Width_ID"));
    const QList<SizeRow> plies = TickedSizes(ctx.lists.plies, QStringLiteral("Ply_Val"), {});
    const QList<SizeRow> depths =
        TickedSizes(ctx.lists.depths, QStringLiteral("Depth_Val"), QStringLiteral("Depth_ID"));
    const int total = productRows.size() * widths.size() * plies.size() * depths.size();
    int done = 0;
    bool anyPassed = false;
    const bool header = s.member.MemberType == MemberKind::Header;
    const bool member = IsColumnOrStud(s.member.MemberType);

    {
        for (int row : productRows) {
            LoadProductSpecFromRow(s, ctx.lists.products.cells(row), ctx.lists.products.columns());
            const ProductSpec loaded = s.product;
            const qint16 productId =
                ToInt16(LeadingNumber(ctx.lists.products.cell(row, QStringLiteral("Product_ID"))));
            for (const SizeRow& w : widths) {
                s.member.Width = w.value;
                for (const SizeRow& p : plies) {
                    s.member.Plies = ToInt16(p.value);
                    s.member.TotalWidth = s.member.Width * s.member.Plies;
                    for (const SizeRow& d : depths) {
                        s.member.Depth = d.value;
                        bool passed = false;
                        QString code;
                        if (IsValidSize(ctx.db, s.member.MemberType, productId, w.id, d.id,
                                        s.member.Plies)) {
                            // The square rule holds for this combination only.
                            const Section sec =
                                BuildSection(loaded, s.member.Width, s.member.Plies, d.value);
                            const CheckResult r = Check(s, sec, false, ctx.work);
                            ctx.work = r.values;
                            TakeCheckedSection(s, sec, r);
                            // A header's rows, and those of checks that stopped, stay in the
                            // table until the cheapest combination replaces them.
                            ctx.table.appendRows(r.rows);
                            ShowDiagnostics(ctx.msg, r);
                            passed = (header || member) && r.passed;
                            code = passed ? QStringLiteral("Y") : QStringLiteral("X");
                            anyPassed = anyPassed || passed;
                        } else {
                            code = QStringLiteral("NA");
                        }
                        InsertSolution(ctx, s.member.TotalWidth * s.member.Depth, passed, code);
                        ++done;
                        if (ctx.hooks.progress && (done % 64 == 0 || done == total))
                            ctx.hooks.progress(done, total);
                    }
                }
            }
            s.product = loaded;
        }
        tx.commit();  // one commit for the whole search, not one per row
    }
    FillSolutionList(ctx, anyPassed);
    if (ctx.hooks.refreshDisplay) ctx.hooks.refreshDisplay();
}

void FillSolutionList(SearchContext& ctx, bool anyPassed) {
    DesignState& s = ctx.s;
    TickList& depthList = ctx.lists.depths;
    int n = 0;
    for (int i = 0; i < depthList.rowCount(); ++i) {
        if (!depthList.selected(i)) continue;
        const QString v = depthList.cell(i, QStringLiteral("Depth_Val"));
        if (IsAllValue(v)) continue;
        ++n;
        ctx.grid.addColumn({QStringLiteral("Depth%1").arg(n), v + kInch, false});
        Pump(ctx);
    }

    struct Best {
        bool set = false;
        qint16 productId = 0;
        double width = 0, depth = 0;
        qint16 plies = 0;
        Money cost;
        QString text;
    } best;

    Statement st = ctx.db.prepare(QStringLiteral(
        "SELECT SL.*, P.Product_Desc AS [Desc] FROM Solution_List AS SL INNER JOIN Products AS "
        "P ON P.ID = SL.Product_ID ORDER BY  SL.Product_ID, SL.Width, SL.Plies, SL.Depth"));
    const int cId = st.columnIndex(QStringLiteral("Product_ID"));
    const int cWidth = st.columnIndex(QStringLiteral("Width"));
    const int cPlies = st.columnIndex(QStringLiteral("Plies"));
    const int cDepth = st.columnIndex(QStringLiteral("Depth"));
    const int cCost = st.columnIndex(QStringLiteral("Cost"));
    const int cPass = st.columnIndex(QStringLiteral("Pass"));
    const int cCode = st.columnIndex(QStringLiteral("SolutionPossible"));
    const int cDesc = st.columnIndex(QStringLiteral("Desc"));

    bool have = st.next();
    bool havePrev = false;
    double prevId = 0, prevWidth = 0, prevPlies = 0, prevDepth = 0;
    QString rowText;
    while (have) {
        const double id = st.num(cId), width = st.num(cWidth), pliesV = st.num(cPlies),
                     depth = st.num(cDepth);
        const QString desc = st.value(cDesc).toString();
        if (rowText.isEmpty())
            rowText = QStringLiteral("|") + NumText(id) + QStringLiteral("|~|") + NumText(width) +
                      kInch + QStringLiteral(" ") + desc + QStringLiteral(" (Plies: ") +
                      NumText(pliesV) + QStringLiteral(")");
        if (!havePrev || id != prevId || width != prevWidth || pliesV != prevPlies ||
            depth != prevDepth) {
            const bool pass = st.num(cPass) != 0;
            QString cell = st.value(cCode).toString();
            if (pass) {
                const Money cost = Money::FromDouble(st.num(cCost));
                cell = cost.grouped2();
                if (!best.set || best.cost.isZero() || cost < best.cost) {
                    best.set = true;
                    best.productId = ToInt16(id);
                    best.width = width;
                    best.depth = depth;
                    best.plies = ToInt16(pliesV);
                    best.cost = cost;
                    best.text = NumText(width) + kInch + QStringLiteral(" x ") + NumText(depth) +
                                kInch + QStringLiteral(" ") + desc + QStringLiteral(" (Plies: ") +
                                NumText(pliesV) + QStringLiteral(")");
                }
            }
            rowText += QStringLiteral("|~|") + cell;
        }
        havePrev = true;
        prevId = id;
        prevWidth = width;
        prevPlies = pliesV;
        prevDepth = depth;
        have = st.next();
        if (!have || st.num(cId) != prevId || st.num(cWidth) != prevWidth ||
            st.num(cPlies) != prevPlies) {
            ctx.grid.addItem(rowText);
            rowText.clear();
        }
        Pump(ctx);
    }

    if (anyPassed && best.set) {
        s.member.Width = best.width;
        s.member.Depth = best.depth;
        s.member.Plies = best.plies;
        // The same product values and section rule as the search loop and Calculate: the
        // table shown is the one the search judged.
        const ProductSpec spec = ProductForCheck(ctx.db, ctx.lists, best.productId);
        s.product = spec;
        ctx.table.clear();
        ctx.table.setCaption(QStringLiteral("Structural Check (") + best.text +
                             QStringLiteral(")"));
        const Section sec = BuildSection(spec, best.width, best.plies, best.depth);
        const CheckResult r = Check(s, sec, true, ctx.work);
        ctx.work = r.values;
        TakeCheckedSection(s, sec, r);
        ctx.table.appendRows(r.rows);
        ShowDiagnostics(ctx.msg, r);
        MarkFailedRows(ctx.table);
        if (ctx.hooks.showCurrentSolution) ctx.hooks.showCurrentSolution();
        s.CheckOutcome = Outcome::Pass;
        if (ctx.hooks.enableSolutionList) ctx.hooks.enableSolutionList();
    } else {
        s.CheckOutcome = Outcome::Fail;
    }
}

}  // namespace plx
