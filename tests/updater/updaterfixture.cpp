/*
 * Builds the disk layout the updater tests run on: a temporary programs folder holding an
 * installation folder, a database folder, a writable copy of the sample catalogue and a
 * configuration file. It points the "programfiles" environment variable at that folder until the
 * fixture is destroyed. Helpers put further databases and files in the database folder, read a
 * product's CompPar back, and read and split the update log.
 */
#include "updaterfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "catalogue/database.h"
#include "support/testsupport.h"

namespace plxupdtest {

// The QApplication is made once and never deleted. Its argc and argv are static because Qt keeps
// using them for the application's whole life.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test_updater";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The old value, and whether there was one, are taken before the constructor sets the variable, so
// the destructor can either restore it or unset it.
Programs::Programs()
    : oldPrograms_(qgetenv("programfiles")),
      hadPrograms_(qEnvironmentVariableIsSet("programfiles")) {
    inst = root.filePath("Corvane/Corvane Pillarix");
    bin = inst + "/BIN";
    QDir().mkpath(bin);
    addCatalogue("KP-Wall.dat");
    writeIni("[DIRS]\nBASEDIR=" + inst +
             "\nDBDIR=BIN\nPICDIR=Pictures\nJOBDIR=Jobs\nDOCDIR=Docs\n\n[FILES]\nPXDB=KP-Wall.dat\n"
             "\n[DATABASE]\nPASSWORD=QmRv\n");
    qputenv("programfiles", root.path().toLocal8Bit());
}

Programs::~Programs() {
    if (hadPrograms_)
        qputenv("programfiles", oldPrograms_);
    else
        qunsetenv("programfiles");
}

void Programs::writeIni(const QString& text, const QString& name) {
    // QDir name filters ignore letter case unless told otherwise, so every spelling of the file is
    // removed and only the new name remains.
    for (const QString& old : QDir(inst).entryList({"crvplx.ini"}, QDir::Files))
        QFile::remove(inst + "/" + old);
    plxtest::WriteFile(inst + "/" + name, text.toUtf8());
}

QString Programs::addCatalogue(const QString& name) const {
    const QString p = bin + "/" + name;
    QFile::remove(p);
    if (!QFile::copy(plxtest::CataloguePath(), p)) ADD_FAILURE() << "cannot copy the catalogue";
    // The copy is made owner read-write whatever the source's permissions, so the updater can
    // change it.
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
    return p;
}

QString Programs::addDatabase(const QString& name, const QString& sql,
                              const QString& password) const {
    return MakeDatabase(bin + "/" + name, sql, password);
}

QString MakeDatabase(const QString& path, const QString& sql, const QString& password) {
    plx::Database::create(path, password)->execScript(sql);
    return path;
}

QString Programs::addFile(const QString& name, const QByteArray& bytes) const {
    return plxtest::WriteFile(bin + "/" + name, bytes);
}

double Programs::compPar(const QString& file, int product, const QString& password) const {
    auto db = plx::Database::open(file, password);
    auto row = db->first("SELECT CompPar FROM Product_Specs WHERE Product_ID = ?", {product});
    // Returns -1 when no row has that product.
    return row ? row->num("CompPar") : -1;
}

QByteArray Programs::log() const {
    QFile f(inst + "/DBUpdate.txt");
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QStringList LogLines(const QByteArray& log) {
    const QString text = QString::fromLatin1(log);
    EXPECT_TRUE(text.endsWith("\r\n")) << "the log ends without CR LF";
    QStringList lines = text.split("\r\n");
    // Splitting text that ends in CRLF leaves an empty last entry, which is dropped here.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace plxupdtest
