/*
 * Provides the per-key filters for length and number boxes, an event filter that applies one of
 * them to key presses, and a line edit that selects its text on entry. The filters return the key
 * to keep it or 0 to drop it. `LengthKeyFilter` turns a key press into a character code and
 * consults its filter, letting shortcuts and keys without a character through untouched.
 * `InputBox` signals `entered`/`left` only for focus changes that are not window activation or
 * popups.
 */
#include "shell/ui/lengthbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

namespace plx {

// Keys are compared as character codes. For example '5' (53) is kept, while 'a' falls through to
// 0.
int FilterNumberKey(int key) {
    if (key == 8 || key == ' ' || key == '"' || key == '\'' || key == '.') return key;
    if (key >= '0' && key <= '9') return key;
    return 0;
}

int FilterLengthKey(int key) {
    return key == '/' ? key : FilterNumberKey(key);
}

namespace {

bool IsShortcut(QKeyEvent* e) {
    for (auto k : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
                   QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        if (e->matches(k)) return true;
    // Any Ctrl, Alt or Meta combination counts as a shortcut, so Ctrl+letter is never judged by
    // the filter.
    return (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

bool IsFocusMove(QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

bool LengthKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    if (IsShortcut(e)) return false;
    int key;
    // Backspace's text is a control character that the check below would let pass unjudged, so it
    // is mapped to 8 and put to the filter, which always keeps it.
    if (e->key() == Qt::Key_Backspace) {
        key = 8;
    } else {
        const QString t = e->text();
        // Keys without a character (arrows, Home, Delete ...) and control characters (Tab,
        // Enter, Escape) are no typing.
        if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return false;
        key = t.at(0).unicode();
    }
    if (onKey_) onKey_();
    // Returning true swallows the event, so a key the filter maps to 0 never reaches the line
    // edit.
    return filter_(key) == 0;
}

InputBox::InputBox(const QString& objectName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
}

void InputBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!IsFocusMove(e)) return;
    selectAll();
    // A mouse click places the cursor after the focus arrived; select once more after it.
    if (e->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, this, &QLineEdit::selectAll);
    Q_EMIT entered();
}

void InputBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (IsFocusMove(e)) Q_EMIT left();
}

void InputBox::keyPressEvent(QKeyEvent* e) {
    // Only a bare Enter moves focus; Enter with a modifier goes on to QLineEdit.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
        focusNextPrevChild(true);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace plx
