#pragma once
// A programs folder holding one installation, "Corvane/Corvane Pillarix/", with its
// configuration file and a real encrypted copy of the sample catalogue; the environment
// variable "programfiles" names it while the fixture lives.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace plxupdtest {

/// The QApplication of the test program, made on first use.
QApplication& App();

struct Programs {
    QTemporaryDir root;  // the programs folder
    QString inst;        // its installation folder
    QString bin;         // the database folder
    Programs();
    ~Programs();
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    QString path(const QString& relative) const { return inst + "/" + relative; }
    /// Rewrites the configuration file (named as the main program names it).
    void writeIni(const QString& text, const QString& name = "CrvPlx.Ini");
    /// A copy of the sample catalogue in the database folder; its path.
    QString addCatalogue(const QString& name) const;
    /// A database of its own, encrypted with `password`, made from SQL.
    QString addDatabase(const QString& name, const QString& sql,
                        const QString& password = "QmRv") const;
    QString addFile(const QString& name, const QByteArray& bytes) const;
    /// CompPar of a product in a database file.
    double compPar(const QString& file, int product, const QString& password = "QmRv") const;
    QByteArray log() const;

  private:
    QByteArray oldPrograms_;
    bool hadPrograms_;
};

/// An encrypted database file made from SQL; its path.
QString MakeDatabase(const QString& path, const QString& sql, const QString& password = "QmRv");

/// The two lines of the update log; fails the test when the log is not as written.
QStringList LogLines(const QByteArray& log);

}  // namespace plxupdtest
