// The report use case of the design session: compose, and write a PDF for the command line
// and the preview's "Save as PDF…".

#include <QFileInfo>

#include "shell/designsession.h"

namespace plx {

// Gathers the installation's picture folder, the basis-of-design text, the title, the version and
// the print time. It composes the report from the design state, the database and the check table.
// It warns about pieces that could not be read but still returns the report.
Report DesignSession::ComposeReport(const ReportTexts& texts, const ReportRequest& request,
                                    QSizeF pageSize) {
    ReportSources src;
    src.pictureDir = run.inst.dir(QStringLiteral("PICDIR"));
    src.basisFile = run.inst.dirFile(QStringLiteral("DOCDIR"), QStringLiteral("BasisOfDesign.txt"));
    src.appTitle = kAppTitle;
    src.version = run.inst.VersionString;
    src.printedAt = PrintTime();
    src.pageSize = pageSize;
    Report r = plx::ComposeReport(s, db, checkTable, texts, request, src);
    if (!r.missing.isEmpty())
        msg.show(MsgIcon::Warning, kAppTitle,
                 QStringLiteral("The report was made without these pieces, which could not be "
                                "read:\n") +
                     r.missing.join(QLatin1Char('\n')));
    return r;
}

bool DesignSession::WriteReport(const QString& path, const ReportTexts& texts,
                                const ReportRequest& request) {
    const Report r = ComposeReport(texts, request);
    // The run's kept files go along with the path: per Session::keptFiles, no output may replace
    // them.
    const QString error = WritePdf(r.document, path, kAppTitle, run.keptFiles());
    // An empty error text means the PDF was written; otherwise the user is told the absolute path
    // and the reason, and false is returned.
    if (error.isEmpty()) return true;
    msg.show(MsgIcon::Critical, QStringLiteral("Report not written"),
             QStringLiteral("The report could not be written to %1: %2")
                 .arg(QFileInfo(path).absoluteFilePath(), error));
    return false;
}

}  // namespace plx
