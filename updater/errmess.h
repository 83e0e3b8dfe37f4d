#pragma once
/// The update program's error report (module ErrMess) and the message sink every message of
/// the program goes through, so tests can read the exact texts.

#include <QList>
#include <QString>
#include <exception>

namespace plxupd {

enum class Icon { Error, Information };

class Reporter {
  public:
    virtual ~Reporter() = default;
    virtual void show(Icon icon, const QString& title, const QString& text) = 0;
};

/// Keeps every message instead of showing it.
class RecordingReporter : public Reporter {
  public:
    struct Entry {
        Icon icon;
        QString title;
        QString text;
    };
    QList<Entry> shown;
    void show(Icon icon, const QString& title, const QString& text) override {
        shown.append({icon, title, text});
    }
};

/// Error numbers the program raises.
enum ErrorNumber : qint32 {
    kErrInvalidArgument = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscript = 9,
    kErrFileNotFound = 53,
    kErrDiskFull = 61,
    kErrPermission = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
};

/// The standard message text of an error number.
QString ErrorText(qint32 number);

/// A failure with its number and description; caught by the procedure that reports it.
class UpdError : public std::exception {
  public:
    explicit UpdError(qint32 number, QString description = QString());
    qint32 number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

  private:
    qint32 number_;
    QString description_;
    QByteArray what_;
};

/// Shows the error report: the number with its standard text, and where it was trapped.
void Exit_Program(Reporter& report, qint32 number, const QString& module, const QString& routine);

/// Runs `body`; a failure inside it is reported with Exit_Program and does not leave.
/// Returns whether `body` finished.
template <class F>
bool Trapped(Reporter& report, const char* module, const char* routine, F&& body) {
    try {
        body();
        return true;
    } catch (const UpdError& e) {
        Exit_Program(report, e.number(), QString::fromLatin1(module), QString::fromLatin1(routine));
    } catch (const std::bad_alloc&) {
        Exit_Program(report, kErrOutOfMemory, QString::fromLatin1(module),
                     QString::fromLatin1(routine));
    } catch (const std::exception&) {
        Exit_Program(report, kErrInvalidArgument, QString::fromLatin1(module),
                     QString::fromLatin1(routine));
    }
    return false;
}

}  // namespace plxupd
