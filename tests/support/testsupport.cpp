/*
 * Sets up the shared test fixtures. Before main runs, a namespace-scope constant points HOME and
 * the XDG folders at a folder under the build tree, and the tests and every process they start
 * inherit that setting. CatalogueCopy and TempInstallation each copy the sample catalogue into
 * their own QTemporaryDir. TempInstallation also lays out an installation folder and writes its
 * ini through writeIni, which a test may call again to replace the file. WriteFile writes each
 * file and throws when it cannot open one.
 */
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace plxtest {

namespace {

// Before any test runs: the tests and every program they start find the user's folders under
// the build tree, never in the home of the person running them.
const bool kOwnHome = [] {
    const QByteArray home = PLX_TEST_HOME;
    // These are set before main, so QProcessEnvironment::systemEnvironment in Crv passes them on
    // to every program a test starts.
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    // The flag exists only so the lambda initializes a constant, and that initialization is what
    // runs it before any test.
    return QDir().mkpath(QString::fromLocal8Bit(home));
}();

}  // namespace

QString CataloguePath() {
    return QStringLiteral(PLX_TEST_CATALOGUE);
}

CatalogueCopy::CatalogueCopy() {
    path = dir.filePath(QStringLiteral("KP-Wall.dat"));
    // QFile::copy does not overwrite an existing file; the temporary folder is new, so the target
    // file is not there yet.
    if (!QFile::copy(CataloguePath(), path))
        throw std::runtime_error("cannot copy the sample catalogue");
    // The copy keeps the source's permissions, so owner read and write are set here to let the
    // database be changed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<plx::Database> CatalogueCopy::open() const {
    return plx::Database::open(path, kPassword);
}

TempInstallation::TempInstallation() {
    QDir(dir.path()).mkpath(QStringLiteral("BIN"));
    QDir(dir.path()).mkpath(QStringLiteral("Jobs"));
    QFile::copy(CataloguePath(), db());
    QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner);
    const QString pictures = QStringLiteral(PLX_INSTALL_TREE "/Pictures");
    if (QDir(pictures).exists()) QFile::link(pictures, dir.filePath(QStringLiteral("Pictures")));
    const QString docs = QStringLiteral(PLX_INSTALL_TREE "/Docs");
    if (QDir(docs).exists()) QFile::link(docs, dir.filePath(QStringLiteral("Docs")));
    writeIni(QStringLiteral("BIN"), QStringLiteral("KP-Wall.dat"), QString());
}

void TempInstallation::writeIni(const QString& dbdir, const QString& pxdb, const QString& password,
                                const QString& base) {
    ini = dir.filePath(QStringLiteral("CrvPlx.Ini"));
    // A null base uses the temporary folder, while an empty but non-null base writes BASEDIR with
    // no value.
    QString text = QStringLiteral("[DIRS]\nBASEDIR=") + (base.isNull() ? dir.path() : base) +
                   QStringLiteral("\nDBDIR=") + dbdir +
                   QStringLiteral("\nPICDIR=Pictures\nJOBDIR=Jobs\nDOCDIR=Docs\n[FILES]\nPXDB=") +
                   pxdb + QStringLiteral("\n");
    if (!password.isEmpty()) text += QStringLiteral("[DATABASE]\nPASSWORD=") + password + "\n";
    WriteFile(ini, text.toUtf8());
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(bytes);
    return path;
}

}  // namespace plxtest
