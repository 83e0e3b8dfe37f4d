#pragma once
/// Every message box goes through this interface, so tests can record the exact texts and
/// script the answers.

#include <QList>
#include <QString>

namespace plx {

enum class MsgIcon { None, Critical, Question, Warning, Information };
/// SaveDiscardCancel: "Save", "Don't Save", "Cancel", as the desktop words them.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Save, Discard };

/// The answer nobody gave: the first button, except that unsaved work is never thrown away
/// unasked (Cancel).
inline MsgAnswer DefaultAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        case MsgButtons::SaveDiscardCancel:
            return MsgAnswer::Cancel;
        default:
            return MsgAnswer::Ok;
    }
}

class Messages {
  public:
    virtual ~Messages() = default;
    virtual MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                           MsgButtons buttons = MsgButtons::Ok) = 0;
};

/// Records every message; answers from a script, else DefaultAnswer.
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
        return DefaultAnswer(buttons);
    }
    void clear() { shown.clear(); }
};

/// Writes "Title: text" to standard error; answers DefaultAnswer.
class StderrMessages : public Messages {
  public:
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                   MsgButtons buttons = MsgButtons::Ok) override;
};

}  // namespace plx
