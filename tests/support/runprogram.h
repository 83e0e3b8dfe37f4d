#pragma once
// The built CrvPlx run as a separate process, as a designer or a script would run it.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace plxtest {

struct CrvRun {
    int exitCode = -1;  // -1 when the program crashed or did not end
    QString out, err;
    QList<QJsonObject> json;  // the lines of standard output that are JSON objects
};

/// Runs the program without a display (the command line needs none, also for PDFs);
/// `extraEnv` holds NAME=VALUE settings added to the environment.
inline CrvRun Crv(const QStringList& args, const QStringList& extraEnv = {},
                  const QString& program = QStringLiteral(PLX_CRVPLX)) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    for (const QString& e : extraEnv) env.insert(e.section('=', 0, 0), e.section('=', 1));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(120000);
    CrvRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith('{')) r.json << QJsonDocument::fromJson(line.toUtf8()).object();
    return r;
}

}  // namespace plxtest
