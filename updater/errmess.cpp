/*
 * Maps error numbers to standard texts and formats the error report shown through a Reporter.
 * UpdError stores a number, a description that defaults to the standard text, and what() bytes.
 * Trapped catches these and calls Exit_Program, which builds a fixed multi-line report and keeps a
 * failure of the reporter from escaping as a second report.
 */
#include "errmess.h"

namespace plxupd {

namespace {

const char* const kTitle = "PLXUpdate2009";
const char* const kCrLf = "\r\n";

QString ReportText(const QString& numberAndText, const QString& module, const QString& routine) {
    return QStringLiteral("An unexpected error occured:") + kCrLf + numberAndText + kCrLf +
           QStringLiteral("It was trapped in:") + kCrLf + QStringLiteral("Module: ") + module +
           kCrLf + QStringLiteral("Routine: ") + routine;
}

}  // namespace

QString ErrorText(qint32 number) {
    // Numbers not listed, such as 1, get the application-defined text.
    switch (number) {
        case 5:
            return QStringLiteral("Invalid procedure call or argument");
        case 6:
            return QStringLiteral("Overflow");
        case 7:
            return QStringLiteral("Out of memory");
        case 9:
            return QStringLiteral("Subscript out of range");
        case 52:
            return QStringLiteral("Bad file name or number");
        case 53:
            return QStringLiteral("File not found");
        case 57:
            return QStringLiteral("Device I/O error");
        case 61:
            return QStringLiteral("Disk full");
        case 62:
            return QStringLiteral("Input past end of file");
        case 70:
            return QStringLiteral("Permission denied");
        case 75:
            return QStringLiteral("Path/File access error");
        case 76:
            return QStringLiteral("Path not found");
        default:
            return QStringLiteral("Application-defined or object-defined error");
    }
}

UpdError::UpdError(qint32 number, QString description)
    : number_(number), description_(description.isEmpty() ? ErrorText(number) : description) {
    // Holding the bytes in a member keeps the pointer from what() valid for the object's life.
    what_ = (QString::number(number_) + QLatin1Char(' ') + description_).toUtf8();
}

void Exit_Program(Reporter& report, qint32 number, const QString& module, const QString& routine) {
    try {
        // The report uses ErrorText(number), not the exception's own description, for example "53,
        // File not found" followed by "Module: CDiskTie" and "Routine: Sub ReadAFile".
        report.show(Icon::Error, QString::fromLatin1(kTitle),
                    ReportText(QString::number(number) + QStringLiteral(", ") + ErrorText(number),
                               module, routine));
    } catch (const std::exception& e) {
        // The report itself failed: say so in the same layout, once.
        try {
            // The second attempt names this routine and the reporter's failure text; if it fails
            // too, nothing more is shown.
            report.show(Icon::Error, QString::fromLatin1(kTitle),
                        ReportText(QString::number(number) + QStringLiteral(", ") +
                                       QString::fromLocal8Bit(e.what()),
                                   QStringLiteral("ErrMess"), QStringLiteral("Sub Exit_Program")));
        } catch (...) {
        }
    }
}

}  // namespace plxupd
