#pragma once
/// The length and load boxes: the key filter that every such box shares, and a line edit that
/// reports entering and leaving.

#include <QLineEdit>
#include <functional>

namespace plx {

/// The key as typed when it is a backspace (8), a blank, a double quote, an apostrophe, a
/// point or a digit; 0 (dropped) for every other key.
int FilterLengthKey(int key);

/// Drops the typed characters that FilterLengthKey refuses. Navigation keys, Tab, Enter and
/// shortcuts (paste, copy, undo ...) pass: pasted text is judged when the box is left.
/// `onKey` runs for every character key the box receives, accepted or not.
class LengthKeyFilter : public QObject {
  public:
    explicit LengthKeyFilter(QObject* parent = nullptr, std::function<void()> onKey = {})
        : QObject(parent), onKey_(std::move(onKey)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onKey_;
};

/// A line edit that selects its text when entered, moves on with Enter, and signals entering
/// and leaving by the designer (focus moves between windows do not count).
class InputBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit InputBox(const QString& objectName, QWidget* parent = nullptr);

  Q_SIGNALS:
    void entered();
    void left();

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace plx
