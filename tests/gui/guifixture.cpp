/*
 * Builds the test program's one QApplication and the fixture that drives the real main window
 * through its widgets. SetUp reads the private installation and opens its catalogue, then builds
 * the design session, the presenter, the recent-designs list and the window, in that order. Each
 * is built over the one made before it, and TearDown frees them in reverse. The helpers find named
 * children and act as a user would: clicking into a box, typing, leaving with Tab, triggering an
 * action or ticking a list row. TestMessages can make each recorded message send the focused
 * widget the focus events of a window losing and regaining activation.
 */
#include "guifixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFocusEvent>
#include <QRadioButton>
#include <QTableView>

namespace plxgui {

QApplication& App() {
    // QApplication keeps references to argc and argv, so both are static and live as long as the
    // application.
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the windows of a failed test may outlive it otherwise.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The count checks messages already recorded by the base, so the tenth and later messages are
// recorded with no focus events.
plx::MsgAnswer TestMessages::show(plx::MsgIcon icon, const QString& title, const QString& text,
                                  plx::MsgButtons buttons) {
    // A message box takes the activation and gives it back when it closes; the focused box
    // sees that as focus events of the window's activation. Bounded, should they loop.
    if (modal && shown.size() < 10) {
        // With no focused widget nothing is sent and stolen stays unchanged.
        if (QWidget* fw = QApplication::focusWidget()) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(fw, &out);
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(fw, &in);
            ++stolen;
        }
    }
    // Recording and the answer come from the base class; this override only adds the focus events
    // before it.
    return RecordingMessages::show(icon, title, text, buttons);
}

// App() runs first so a QApplication exists before any widget is made; the text after each ASSERT
// is evaluated only when the failure is set.
void MainWindowTest::SetUp() {
    App();
    auto failure = session.readInstallation(install.ini);
    ASSERT_FALSE(failure) << failure->text.toStdString();
    failure = session.openCatalogue();
    ASSERT_FALSE(failure) << failure->text.toStdString();
    design = std::make_unique<plx::DesignSession>(session, msg, dialogSeam);
    presenter = std::make_unique<plx::MainPresenter>(*design);
    recent = std::make_unique<plx::RecentDesigns>(install.dir.filePath("recent.ini"));
    // The recent list is handed to the presenter before Load() runs.
    presenter->recent = recent.get();
    window = std::make_unique<plx::MainWindow>(*presenter, msg, &dialogs);
    presenter->Load();
    window->show();
    window->activateWindow();
    // typeInto asserts that its box has the focus, which needs the window to be the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

// Reverse order of SetUp: the window goes first, then the presenter it was built over, then the
// design session beneath that.
void MainWindowTest::TearDown() {
    window.reset();
    presenter.reset();
    recent.reset();
    design.reset();
}

// The keys go through key events, so the box's key filter sees each one; Tab then runs the box's
// leave rule. With clearFirst and empty keys the box is left empty.
void MainWindowTest::typeInto(const QString& name, const QString& keys, bool clearFirst) {
    QLineEdit* b = box(name);
    ASSERT_TRUE(b);
    b->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(b->hasFocus()) << name.toStdString();
    if (clearFirst) {
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
    }
    QTest::keyClicks(b, keys);
    QTest::keyClick(b, Qt::Key_Tab);
}

// Runs the leave rule on the text the box already holds, with nothing typed.
void MainWindowTest::enterAndLeave(const QString& name) {
    QLineEdit* b = box(name);
    ASSERT_TRUE(b);
    b->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(b, Qt::Key_Tab);
}

// A disabled QAction ignores trigger(), so the check turns a silent no-op into a failure.
void MainWindowTest::trigger(const QString& actionName) {
    QAction* a = find<QAction>(actionName);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled()) << actionName.toStdString() << " is disabled";
    a->trigger();
}

// The building code must come first, since it opens the member tab; the calculations tab is
// checked only after all five inputs. An ASSERT failing here returns from this helper only, not
// from the calling test.
void MainWindowTest::fillColumnAndEnterCalculations() {
    QRadioButton* wbc = find<QRadioButton>("optWBC");
    ASSERT_TRUE(wbc);
    QTest::mouseClick(wbc, Qt::LeftButton);
    typeInto("txtColHeight", "20");
    typeInto("txtTribWidth", "4");
    typeInto("txtAxialComp", "6000");
    typeInto("txtULengthb", "8");
    typeInto("txtULengthd", "20");
    auto* tabs = find<QTabWidget>("SSTab1");
    ASSERT_TRUE(tabs->isTabEnabled(plx::kTabCalculations));
    tabs->setCurrentIndex(plx::kTabCalculations);
    ASSERT_EQ(tabs->currentIndex(), plx::kTabCalculations);
}

// Sets the check state on column 0 of the model directly; the row must be below rowCount, and a
// false return from setData fails.
void MainWindowTest::tick(const QString& list, int row, bool on) {
    auto* view = find<QTableView>(list);
    ASSERT_TRUE(view);
    QAbstractItemModel* m = view->model();
    ASSERT_LT(row, m->rowCount());
    ASSERT_TRUE(m->setData(m->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}

// Returns the first row whose display text in the column equals value, or -1 when the view or a
// match is missing.
int MainWindowTest::rowOf(const QString& list, int column, const QString& value) const {
    auto* view = find<QTableView>(list);
    if (!view) return -1;
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, column).data().toString() == value) return r;
    return -1;
}

// Titles of the recorded messages, in the order they were shown.
QStringList MainWindowTest::titles() const {
    QStringList t;
    for (const auto& e : msg.shown) t << e.title;
    return t;
}

QStringList MainWindowTest::texts() const {
    QStringList t;
    for (const auto& e : msg.shown) t << e.text;
    return t;
}

// Does nothing unless the variable is set; the folder is made if missing and the file is named
// name plus ".png".
void MainWindowTest::shot(const QString& name) const {
    const QString dir = qEnvironmentVariable("PLX_GUI_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace plxgui
