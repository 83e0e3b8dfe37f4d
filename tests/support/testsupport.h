#pragma once
// Shared test fixtures: a private copy of the sample catalogue, temporary folders.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "catalogue/database.h"

namespace plxtest {

inline const QString kPassword = QStringLiteral("QmRv");

/// The sample catalogue the build made for the tests from data/catalogue.sql. Tests copy it and
/// never open it: it stays as the SQL made it, whatever was done with the installation folder.
QString CataloguePath();

/// A temporary folder holding a private copy of the sample catalogue.
struct CatalogueCopy {
    QTemporaryDir dir;
    QString path;
    CatalogueCopy();
    std::unique_ptr<plx::Database> open() const;
};

/// A throw-away installation folder: CrvPlx.Ini, BIN/KP-Wall.dat (a copy of the sample
/// catalogue), Jobs/, Pictures/ and Docs/ (links to the built ones when there are any).
struct TempInstallation {
    QTemporaryDir dir;
    QString ini;
    TempInstallation();
    QString db() const { return dir.filePath(QStringLiteral("BIN/KP-Wall.dat")); }
    void writeIni(const QString& dbdir, const QString& pxdb, const QString& password,
                  const QString& base = QString());
};

/// Writes text (as Latin-1 unless utf8) to a file; returns its path.
QString WriteFile(const QString& path, const QByteArray& bytes);

/// A design of the examples folder.
inline QString Example(const QString& name) {
    return QStringLiteral(PLX_SOURCE_DIR "/examples/") + name;
}

/// `pdftotext -layout` of a PDF file.
inline QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace plxtest
