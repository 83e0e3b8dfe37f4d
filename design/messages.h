#pragma once
/// Every message box goes through this interface, so tests can record the exact texts and
/// script the answers.

#include <QList>
#include <QString>

namespace plx {

enum class MsgIcon { None, Critical, Question, Warning, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Messages {
  public:
    virtual ~Messages() = default;
    virtual MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                           MsgButtons buttons = MsgButtons::Ok) = 0;
};

/// Records every message; answers from a script, else the first button (Ok / Yes).
class RecordingMessages : public Messages {
  public:
    struct Entry {
        MsgIcon icon;
        QString title;
        QString text;
        MsgButtons buttons;
    };
    QList<Entry> shown;
    QList<MsgAnswer> answers;  // consumed front to back

    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                   MsgButtons buttons = MsgButtons::Ok) override {
        shown.append({icon, title, text, buttons});
        if (!answers.isEmpty()) return answers.takeFirst();
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                  : MsgAnswer::Ok;
    }
    void clear() { shown.clear(); }
};

/// Writes "Title: text" to standard error; answers as RecordingMessages does by default.
class StderrMessages : public Messages {
  public:
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                   MsgButtons buttons = MsgButtons::Ok) override;
};

}  // namespace plx
