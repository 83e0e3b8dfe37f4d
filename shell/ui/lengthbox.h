#pragma once
/// The length and load boxes: the key filter that every such box shares, and a line edit that
/// reports entering and leaving.

#include <QLineEdit>
#include <functional>

namespace plx {

/// The key as typed when it is a backspace (8), a blank, a double quote, an apostrophe, a
/// point, a slash (for fractions: 10' 6 1/2") or a digit; 0 (dropped) for every other key.
int FilterLengthKey(int key);

/// As FilterLengthKey but without the slash: for boxes that hold a plain number (psf, the axial
/// load), where "1/2" would be read as 1.
int FilterNumberKey(int key);

/// Drops the typed characters that its key filter refuses (FilterLengthKey unless told
/// otherwise). Navigation keys, Tab, Enter and shortcuts (paste, copy, undo ...) pass: pasted
/// text is judged when the box is left. `onKey` runs for every character key the box
/// receives, accepted or not.
class LengthKeyFilter : public QObject {
  public:
    explicit LengthKeyFilter(QObject* parent = nullptr, std::function<void()> onKey = {},
                             int (*filter)(int) = &FilterLengthKey)
        : QObject(parent), onKey_(std::move(onKey)), filter_(filter) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onKey_;
    int (*filter_)(int);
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
