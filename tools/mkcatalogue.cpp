// Builds the encrypted product database from its SQL text: mkcatalogue IN.sql OUT.dat PASSWORD
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "catalogue/database.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkcatalogue IN.sql OUT.dat PASSWORD\n");
        // 2 for wrong usage, 1 for a failed read, build or write.
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkcatalogue: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString sql = QString::fromUtf8(in.readAll());
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The catalogue is built under OUT.part and renamed only after it closes without error, so a
    // failed build leaves no partial OUT.
    const QString tmp = out + QStringLiteral(".part");
    try {
        auto db = plx::Database::create(tmp, QString::fromLocal8Bit(argv[3]));
        // The whole script runs inside one transaction.
        db->execScript(QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\nCOMMIT;"));
        db->close();
    } catch (const plx::DbError& e) {
        QFile::remove(tmp);
        std::fprintf(stderr, "mkcatalogue: %s\n", e.what());
        return 1;
    }
    // QFile::rename does not replace an existing file, so the old OUT is removed first.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        std::fprintf(stderr, "mkcatalogue: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
