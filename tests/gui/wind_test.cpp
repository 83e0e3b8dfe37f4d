// The wind dialogs and their reference windows on screen, driven through their widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "guifixture.h"
#include "shell/ui/qtdialogs.h"
#include "shell/ui/referencewindows.h"
#include "shell/ui/winddialog.h"
#include "shell/ui/zoomview.h"

using namespace plx;
using namespace plxgui;

namespace {

/// The main window with the real wind dialogs in place of the scripted ones.
class WindWindowTest : public MainWindowTest {
  protected:
    // The base fixture's window and presenter are dropped, window first, then rebuilt on a
    // DesignSession that uses qtDialogs, so the wind dialogs show as real widgets instead of
    // scripted answers.
    void SetUp() override {
        MainWindowTest::SetUp();
        window.reset();
        presenter.reset();
        // The wind dialogs are registered before the session that opens them is created.
        RegisterWindDialogs(qtDialogs, session.inst);
        design = std::make_unique<DesignSession>(session, msg, qtDialogs);
        presenter = std::make_unique<MainPresenter>(*design);
        window = std::make_unique<MainWindow>(*presenter, msg, &dialogs);
        qtDialogs.setParent(window.get());
        presenter->Load();
        window->show();
        window->activateWindow();
        // If the window never becomes active, the fixture stops here and the test body does not
        // run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    /// Runs `steps` on the next modal dialog once it shows; `clicked` then opens it.
    void inDialog(const std::function<void(QDialog*)>& steps,
                  const std::function<void()>& clicked) {
        // `ran` shows, after `clicked` returns, that the poll reached a dialog or gave up; without
        // it a poll that never fired would pass silently.
        bool ran = false;
        // The poll sits in a shared_ptr so that each queued timer can call it again after the
        // current call has returned.
        auto poll = std::make_shared<std::function<void(int)>>();
        *poll = [&, poll](int left) {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Tries every 10 ms, up to 300 times from the start below (about 3 s), until a modal
            // dialog is active; `clicked` blocks in that dialog's event loop, which is where these
            // timers fire.
            if (!d && left > 0) {
                QTimer::singleShot(10, [poll, left] { (*poll)(left - 1); });
                return;
            }
            ran = true;
            if (!d) {
                ADD_FAILURE() << "no dialog showed";
                return;
            }
            d->activateWindow();
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            // Nested calls work the same way: an inner inDialog polls from inside the outer
            // dialog's steps, and its reference window opens over that dialog.
            steps(d);
            // A dialog the steps left open is closed so the test goes on.
            if (d->isVisible()) d->done(QDialog::Rejected);
        };
        QTimer::singleShot(0, [poll] { (*poll)(300); });
        clicked();
        EXPECT_TRUE(ran);
    }

    template <class T>
    static T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c) ADD_FAILURE() << "no widget " << name;
        return c;
    }
    // Clears the box with select-all and Backspace, types the keys, then presses Tab to leave it;
    // the dialog's checks on leaving a box depend on that focus change.
    static void typeIn(QWidget* d, const char* name, const QString& keys) {
        auto* b = in<QLineEdit>(d, name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
    }
    static void pickRow(QWidget* d, const char* list, const QString& desc) {
        auto* t = in<QTableWidget>(d, list);
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == desc) {
                // A real click on the cell's centre, so the table selects the row as it would for
                // a user.
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                                  t->visualItemRect(t->item(r, 0)).center());
                return;
            }
        ADD_FAILURE() << "no row " << desc.toStdString();
    }
    static void pickOccupancy(QWidget* d, const QString& desc) {
        auto* c = in<QComboBox>(d, "cboOccupancy");
        const int i = c->findText(desc);
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt sends only on user choice, so it
        // is emitted by hand for the dialog to react.
        Q_EMIT c->activated(i);
    }
    /// Clicks an option on its indicator (a click beyond its text misses it).
    static void clickOption(QRadioButton* o) {
        // x = 8 lands on the round indicator at the left; the button's width can reach past its
        // text, where a click does not toggle it.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    }
    static QString selected(QWidget* d, const char* list) {
        auto* t = in<QTableWidget>(d, list);
        const int r = t->currentRow();
        // An empty string means nothing is chosen: either there is no current row, or the current
        // row's first cell is not selected.
        return r < 0 || !t->item(r, 0)->isSelected() ? QString() : t->item(r, 0)->text();
    }
    void shotOf(QWidget* w, const QString& name) const {
        const QString dir = qEnvironmentVariable("PLX_GUI_SHOTS");
        if (dir.isEmpty()) return;
        // The folder is created first so the save into it can succeed.
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    /// The IBC worked example typed into the dialog.
    void fillExample(QDialog* d) {
        clickOption(in<QRadioButton>(d, "optExposureB"));
        typeIn(d, "txtHeight", "20");
        typeIn(d, "txtMemHW", "10");
        pickRow(d, "lstTribWidth", "16\"");
        pickRow(d, "lstBWS", "90 Mph");
        pickOccupancy(d, "Category II Structure");
    }

    QtDialogs qtDialogs;
};

}  // namespace

TEST_F(WindWindowTest, FreshIbcDesignFromTheBuildingCodeTabToTheMemberTab) {
    auto* psf = box("txtWLpsf");
    // Expected to stay hidden until the member tab is entered with a load.
    EXPECT_FALSE(psf->isVisible());  // until the member tab is entered with a load
    inDialog(
        [&](QDialog* d) {
            EXPECT_EQ(d->objectName(), "frmASCE");
            EXPECT_EQ(d->windowTitle(), "IBC Information");
            EXPECT_EQ(in<QLabel>(d, "lblTitle")->text(), "IBC Building Code");
            EXPECT_EQ(in<QGroupBox>(d, "Frame3")->title(), "Column Height:");
            EXPECT_FALSE(in<QRadioButton>(d, "optExposureA")->isVisible());
            EXPECT_FALSE(in<QLabel>(d, "Image1")->pixmap().isNull());
            // The IBC dialog is expected to offer 11 wind speeds and 4 occupancy categories, with
            // no wind speed chosen at first.
            EXPECT_EQ(in<QTableWidget>(d, "lstBWS")->rowCount(), 11);
            EXPECT_EQ(in<QComboBox>(d, "cboOccupancy")->count(), 4);
            EXPECT_TRUE(selected(d, "lstBWS").isEmpty());
            fillExample(d);
            shotOf(d, "wind-01-frmASCE");
            QTest::mouseClick(in<QPushButton>(d, "cmdFinished"), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
        },
        [&] { QTest::mouseClick(find<QRadioButton>("optIBC"), Qt::LeftButton); });
    EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('|').toStdString();
    auto* tabs = find<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), kTabInformation);
    EXPECT_TRUE(psf->isVisible());
    // The expected numbers fit plf = psf × tributary width: 14.7 × 16/12 = 19.6, with the 16" row
    // shown on the member tab as 1' 4".
    EXPECT_EQ(psf->text(), "14.7");
    EXPECT_EQ(box("txtWLplf")->text(), "19.6");
    EXPECT_EQ(box("txtColHeight")->text(), "10'");
    EXPECT_EQ(box("txtTribWidth")->text(), "1' 4\"");
    EXPECT_TRUE(find<QPushButton>("cmdBCInfo")->isEnabled());
    shot("wind-02-member");

    // Typing in the psf box overrides the derived load.
    EXPECT_EQ(session.state.WindLoadOverridden, 0);
    psf->setFocus(Qt::MouseFocusReason);
    psf->selectAll();
    QTest::keyClick(psf, Qt::Key_Backspace);
    QTest::keyClicks(psf, "a16");  // the letter counts as a key, and is dropped
    QTest::keyClick(psf, Qt::Key_Tab);
    EXPECT_EQ(psf->text(), "16");
    EXPECT_EQ(session.state.WindLoadOverridden, -1);
    EXPECT_EQ(session.state.WindLoad, 16);
    EXPECT_EQ(session.state.CalculatedWindLoad, 14.7);

    // Back through "Return to Building Code Info": every selection as it was.
    inDialog(
        [&](QDialog* d) {
            EXPECT_TRUE(in<QRadioButton>(d, "optExposureB")->isChecked());
            EXPECT_EQ(in<QLineEdit>(d, "txtHeight")->text(), "20");
            // The typed "10" comes back with a foot mark.
            EXPECT_EQ(in<QLineEdit>(d, "txtMemHW")->text(), "10'");
            EXPECT_EQ(selected(d, "lstTribWidth"), "16\"");
            EXPECT_EQ(selected(d, "lstBWS"), "90 Mph");
            EXPECT_EQ(in<QComboBox>(d, "cboOccupancy")->currentText(), "Category II Structure");
            EXPECT_FALSE(in<QCheckBox>(d, "chkHurricaneProne")->isChecked());
            QTest::mouseClick(in<QPushButton>(d, "cmdFinished"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(find<QPushButton>("cmdBCInfo"), Qt::LeftButton); });
    // Finishing the dialog again brings back the derived 14.7 and clears the override flag.
    EXPECT_EQ(psf->text(), "14.7");
    EXPECT_EQ(session.state.WindLoadOverridden, 0);
}

TEST_F(WindWindowTest, ClosingWithMissingInputsAsksAndNoKeepsTheDialog) {
    inDialog(
        [&](QDialog* d) {
            // Each close asks; the first is answered No, which keeps the dialog, and the second
            // Yes, which closes it, so two messages are expected in all.
            msg.answers = {MsgAnswer::No};
            d->close();
            EXPECT_TRUE(d->isVisible());
            msg.answers = {MsgAnswer::Yes};
            d->close();
            EXPECT_FALSE(d->isVisible());
        },
        [&] { QTest::mouseClick(find<QRadioButton>("optIBC"), Qt::LeftButton); });
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[0].text,
              "Are you sure you want to leave IBC?\nNot all of the required information is "
              "entered.");
    auto* tabs = find<QTabWidget>("SSTab1");
    // Leaving with inputs missing stays on the Building Code tab, with tabs Information through
    // Connections disabled.
    EXPECT_EQ(tabs->currentIndex(), kTabBuildingCode);
    for (int t = kTabInformation; t <= kTabConnections; ++t) EXPECT_FALSE(tabs->isTabEnabled(t));
}

TEST_F(WindWindowTest, TheOccupancyListOpensWithoutComplaint) {
    inDialog(
        [&](QDialog* d) {
            auto* occupancy = in<QComboBox>(d, "cboOccupancy");
            // The first click gives the list the focus and opens it: nothing is chosen yet,
            // so there is nothing to complain about.
            QTest::mouseClick(occupancy, Qt::LeftButton);
            // The waits let the popup open and close before the message list is checked.
            QTest::qWait(50);
            EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('|').toStdString();
            occupancy->hidePopup();
            QTest::qWait(20);
            EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('|').toStdString();
            // Leaving it empty for another box is when the choice is missing.
            typeIn(d, "txtHeight", "20");
            EXPECT_TRUE(texts().contains("You must choose from the Occupancy Category list."))
                << texts().join('|').toStdString();
            // Queued in case closing the incomplete dialog asks, as in the test above, so the Yes
            // lets it close.
            msg.answers = {MsgAnswer::Yes};
        },
        [&] { QTest::mouseClick(find<QRadioButton>("optIBC"), Qt::LeftButton); });
}

TEST_F(WindWindowTest, StudWidthLimitAndHurricaneImportance) {
    // Switches to a stud before opening IBC; the dialog then says "Stud Height:" and offers 4
    // tributary widths.
    trigger("actStud");
    inDialog(
        [&](QDialog* d) {
            EXPECT_EQ(in<QGroupBox>(d, "Frame3")->title(), "Stud Height:");
            EXPECT_EQ(in<QTableWidget>(d, "lstTribWidth")->rowCount(), 4);
            typeIn(d, "txtWidth", "2");
            EXPECT_TRUE(msg.shown.isEmpty());
            // 2'1 is 25", over the 24" limit, so exactly one message is shown and the focus is
            // kept in the box.
            typeIn(d, "txtWidth", "2'1");
            ASSERT_EQ(msg.shown.size(), 1);
            EXPECT_EQ(msg.shown[0].text,
                      "24\" is the MAX value for this property.  Please change the value to "
                      "continue.");
            EXPECT_TRUE(in<QLineEdit>(d, "txtWidth")->hasFocus());

            pickOccupancy(d, "Category I Structure");
            QTest::mouseClick(in<QCheckBox>(d, "chkHurricaneProne"), Qt::LeftButton);
            pickRow(d, "lstBWS", "100 Mph");
            // The expected importance factors change with the wind speed while the hurricane box
            // is ticked: 0.87 at 100 Mph and 0.77 at 105 Mph; unticking it gives 0.87 again.
            EXPECT_DOUBLE_EQ(session.state.ImportanceFactor, 0.87);
            pickRow(d, "lstBWS", "105 Mph");
            EXPECT_DOUBLE_EQ(session.state.ImportanceFactor, 0.77);
            QTest::mouseClick(in<QCheckBox>(d, "chkHurricaneProne"), Qt::LeftButton);
            EXPECT_DOUBLE_EQ(session.state.ImportanceFactor, 0.87);
            msg.answers = {MsgAnswer::Yes};
        },
        [&] { QTest::mouseClick(find<QRadioButton>("optIBC"), Qt::LeftButton); });
}

TEST_F(WindWindowTest, UbcDesignFileReopenedAndRecomputed) {
    // Opening a UBC design file lands on the Information tab, and the building code button then
    // reopens frmUBC with the file's 90 Mph and exposure B.
    dialogs.openAnswer = QStringLiteral(PLX_SOURCE_DIR "/examples/column-ubc.kpw");
    trigger("actOpen");
    ASSERT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), kTabInformation);
    inDialog(
        [&](QDialog* d) {
            EXPECT_EQ(d->objectName(), "frmUBC");
            EXPECT_EQ(d->windowTitle(), "UBC Information");
            // The UBC dialog has no hurricane checkbox and no wind speed help button.
            EXPECT_EQ(d->findChild<QCheckBox*>("chkHurricaneProne"), nullptr);
            EXPECT_EQ(d->findChild<QPushButton*>("cmdWindSpdHelp"), nullptr);
            EXPECT_EQ(selected(d, "lstBWS"), "90 Mph");
            EXPECT_TRUE(in<QRadioButton>(d, "optExposureB")->isChecked());
            shotOf(d, "wind-03-frmUBC");
            pickRow(d, "lstBWS", "110 Mph");
            QTest::mouseClick(in<QPushButton>(d, "cmdFinished"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(find<QPushButton>("cmdBCInfo"), Qt::LeftButton); });
    // 0.62 x Cq(24 sq ft) x 31 psf
    EXPECT_EQ(box("txtWLpsf")->text(), "22.2");
    // The chosen speed is stored in the session as its row text.
    EXPECT_EQ(session.state.wind.WindSpeedText, "110 Mph");
    EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('|').toStdString();
}

TEST_F(WindWindowTest, ReferenceWindowsFromTheHelpButtons) {
    inDialog(
        [&](QDialog* d) {
            inDialog(
                [&](QDialog* w) {
                    EXPECT_EQ(w->objectName(), "frmWindSpeed");
                    EXPECT_EQ(w->windowTitle(), "Wind Speed");
                    auto* view = in<ZoomView>(w, "KDImage1");
                    // The map view is expected to be empty until a region is chosen.
                    EXPECT_FALSE(view->hasPicture());  // empty until a region is chosen
                    clickOption(in<QRadioButton>(w, "optWestUS"));
                    ASSERT_TRUE(view->hasPicture());
                    EXPECT_EQ(view->zoom(), 100);
                    const QPoint at(200, 150);
                    // `spot` is the picture point under view position (200, 150) before zooming.
                    const QPointF spot = view->toPicture(at);
                    // Each left click adds 50 to the zoom (100 to 150 to 200), and the point under
                    // the pointer stays fixed.
                    QTest::mouseClick(view, Qt::LeftButton, {}, at);
                    EXPECT_EQ(view->zoom(), 150);
                    QTest::mouseClick(view, Qt::LeftButton, {}, at);
                    EXPECT_EQ(view->zoom(), 200);
                    // The clicked point of the map stays under the pointer.
                    EXPECT_NEAR(view->toPicture(at).x(), spot.x(), 1e-6);
                    EXPECT_NEAR(view->toPicture(at).y(), spot.y(), 1e-6);
                    shotOf(w, "wind-04-frmWindSpeed");
                    // A right click goes back to 100; the further left click zooms again, so the
                    // check after picking the next region shows the zoom reset to 100.
                    QTest::mouseClick(view, Qt::RightButton, {}, at);
                    EXPECT_EQ(view->zoom(), 100);
                    QTest::mouseClick(view, Qt::LeftButton, {}, at);
                    clickOption(in<QRadioButton>(w, "optNorthAtl"));
                    EXPECT_EQ(view->zoom(), 100);  // a second region starts whole
                    EXPECT_TRUE(view->hasPicture());
                },
                [&] { QTest::mouseClick(in<QPushButton>(d, "cmdWindSpdHelp"), Qt::LeftButton); });
            inDialog(
                [&](QDialog* w) {
                    EXPECT_EQ(w->objectName(), "frmOccupancy");
                    EXPECT_TRUE(in<QRadioButton>(w, "optCategoryI")->isChecked());
                    EXPECT_EQ(in<QGroupBox>(w, "fraText")->title(), "Category I Structures");
                    auto* info = in<QTextBrowser>(w, "rxtInfo");
                    EXPECT_TRUE(info->toPlainText().contains("low hazard to human life"));
                    // The text is expected to open at its start, with the cursor at position 0.
                    EXPECT_EQ(info->textCursor().position(), 0);
                    shotOf(w, "wind-05-frmOccupancy");
                    clickOption(in<QRadioButton>(w, "optCategoryIV"));
                    EXPECT_EQ(in<QGroupBox>(w, "fraText")->title(), "Category IV Structures");
                    EXPECT_TRUE(info->toPlainText().contains("Essential facilities"));
                },
                [&] { QTest::mouseClick(in<QPushButton>(d, "cmdOccupancyHelp"), Qt::LeftButton); });
            // Looking something up keeps what was typed.
            typeIn(d, "txtHeight", "20");
            // Empty steps just open the reference window and close it, showing that a lookup
            // leaves the typed height in place.
            inDialog(
                [](QDialog*) {},
                [&] { QTest::mouseClick(in<QPushButton>(d, "cmdOccupancyHelp"), Qt::LeftButton); });
            EXPECT_EQ(in<QLineEdit>(d, "txtHeight")->text(), "20");
            msg.answers = {MsgAnswer::Yes};
        },
        [&] { QTest::mouseClick(find<QRadioButton>("optIBC"), Qt::LeftButton); });
}
