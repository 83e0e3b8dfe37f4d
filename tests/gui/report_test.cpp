// Print from the main window: the report dialog frmPrintInfo, the preview frmPreview with
// paging, zoom and "Save as PDF…", and printing without a printer.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "engine/checktable.h"
#include "gui/guifixture.h"
#include "shell/printinfopresenter.h"
#include "shell/ui/previewwindow.h"
#include "shell/ui/printinfodialog.h"
#include "support/testsupport.h"

using namespace plxgui;

namespace {

using plxtest::PdfText;

/// The dialog's buttons are pressed once it is up.
void ClickWhenShown(const QString& button) {
    QTimer::singleShot(0, [button] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPrintInfo") && w->isVisible())
                if (auto* b = w->findChild<QPushButton*>(button)) b->click();
    });
}

}  // namespace

// The two blocks share `remembered` and `s`, so the cancel block starts from what the preview
// block saved: 70 'm's, the three project lines and a ticked details box.
TEST(PrintInfoDialogTest, TextsLimitsRememberingAndVerdict) {
    App();
    plx::ReportInfo remembered{QStringLiteral("Column C-3"), QStringLiteral("Old project")};
    plx::DesignState s;
    plx::CheckTable checks;
    checks.appendRow(QStringLiteral("|Bending|~|1|~|2|~|50%|~|Passed|"));

    // Preview: the typed texts are remembered and the verdict is worked out.
    {
        // Load runs before the dialog is built, and the dialog then shows the remembered texts, so
        // the presenter must be loaded first.
        plx::PrintInfoPresenter p(remembered, s, checks, QStringLiteral("PASSED"));
        p.Load();
        plx::PrintInfoDialog d(p);
        EXPECT_EQ(d.windowTitle(), "Report Info");
        auto* mem = d.findChild<QLineEdit*>("txtMemInfo");
        auto* proj = d.findChild<QPlainTextEdit*>("txtProjInfo");
        ASSERT_TRUE(mem && proj);
        EXPECT_EQ(mem->text(), "Column C-3");
        EXPECT_EQ(proj->toPlainText(), "Old project");
        mem->clear();
        // The box is expected to stop at 70 characters, so 10 of the 80 keystrokes are dropped.
        QTest::keyClicks(mem, QString(80, QLatin1Char('m')));
        EXPECT_EQ(mem->text().size(), 70);
        proj->setPlainText("Line 1\nLine 2\nLine 3");
        auto* details = d.findChild<QCheckBox*>("chkDetails");
        ASSERT_TRUE(details);
        EXPECT_EQ(details->text(), "Include calculation details");
        EXPECT_FALSE(details->isChecked());
        details->click();
        // Armed before exec so that the queued click runs inside exec's event loop, once the
        // dialog is visible; armed after exec, nothing would press the button.
        ClickWhenShown("cmdPrintPreview");
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        EXPECT_EQ(p.choice, plx::PrintInfoPresenter::Choice::Preview);
        // Pass follows the rule in VerdictRule: the label text is exactly "PASSED" and the table's
        // only row has "Passed" in its fifth field.
        EXPECT_EQ(s.CheckOutcome, plx::Outcome::Pass);
        EXPECT_EQ(remembered.MemberInfo, QString(70, QLatin1Char('m')));
        EXPECT_EQ(remembered.ProjectInfo, "Line 1\nLine 2\nLine 3");
        EXPECT_TRUE(remembered.Details);
        EXPECT_TRUE(p.request().details);
    }
    // Cancel: what was typed is forgotten.
    {
        plx::PrintInfoPresenter p(remembered, s, checks, QStringLiteral("PASSED"));
        p.Load();
        plx::PrintInfoDialog d(p);
        d.findChild<QLineEdit*>("txtMemInfo")->setText("typed, then cancelled");
        auto* details = d.findChild<QCheckBox*>("chkDetails");
        EXPECT_TRUE(details->isChecked());  // remembered from the last report
        details->click();
        ClickWhenShown("cmdCancel");
        EXPECT_EQ(d.exec(), QDialog::Rejected);
        // Cancel leaves the shared report info as the first block left it, although the box and
        // the checkbox were both changed.
        EXPECT_EQ(remembered.MemberInfo, QString(70, QLatin1Char('m')));
        EXPECT_TRUE(remembered.Details);
    }
}

// The captions get the room their text needs in the desktop's fonts, beside their boxes.
TEST(PrintInfoDialogTest, CaptionsAreNotClipped) {
    App();
    plx::ReportInfo remembered;
    plx::DesignState s;
    plx::CheckTable checks;
    plx::PrintInfoPresenter p(remembered, s, checks, QStringLiteral("PASSED"));
    plx::PrintInfoDialog d(p);
    // Shown and waited for so that the geometries checked below come from the laid-out window.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QRect inside = d.rect();
    QList<QWidget*> parts;
    for (const char* name : {"Label1", "Label2", "Label3", "txtMemInfo", "txtProjInfo", "cmdPrint",
                             "cmdPrintPreview", "cmdCancel", "chkDetails"}) {
        auto* w = d.findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name;
        parts << w;
        // Each part must lie wholly inside the dialog's own rectangle, and captions and buttons
        // must be at least as wide as their text in the current font.
        EXPECT_TRUE(inside.contains(w->geometry())) << name;
        if (auto* l = qobject_cast<QLabel*>(w))
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << name;
        if (auto* b = qobject_cast<QPushButton*>(w))
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << name;
    }
    // Every pair is tested once (j starts after i): nine widgets give 36 overlap checks.
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->objectName().toStdString() << " and "
                << parts[j]->objectName().toStdString();
    // Each caption stands left of its box, on its level.
    const QRect mem = d.findChild<QWidget*>("txtMemInfo")->geometry();
    const QRect label2 = d.findChild<QWidget*>("Label2")->geometry();
    EXPECT_LE(label2.right(), mem.left());
    // The two vertical spans must overlap; a label entirely above or below the box fails.
    EXPECT_TRUE(label2.top() < mem.bottom() && label2.bottom() > mem.top());
    // Screenshots are written only when PLX_GUI_SHOTS names a folder.
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        d.grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("10-report-info.png"));
}

// The cases expect Pass only when the label is exactly "PASSED" (so "Passed" fails) and every
// row's fifth field is exactly "Passed" (so "failed" and "FAILED" fail).
TEST(PrintInfoDialogTest, VerdictRule) {
    const struct {
        const char* lblTest;
        const char* fifth;
        plx::Outcome verdict;
    } cases[] = {
        {"PASSED", "Passed", plx::Outcome::Pass}, {"NOT TESTED", "Passed", plx::Outcome::Fail},
        {"Passed", "Passed", plx::Outcome::Fail}, {"FAILED", "Passed", plx::Outcome::Fail},
        {"PASSED", "failed", plx::Outcome::Fail}, {"PASSED", "FAILED", plx::Outcome::Fail}};
    for (const auto& c : cases) {
        plx::CheckTable checks;
        checks.appendRow(QStringLiteral("|A|~|1|~|2|~|50%|~|Passed|"));
        // Only the middle row varies; rows A and C always pass, so any Fail comes from the label
        // or from row B.
        checks.appendRow(QStringLiteral("|B|~|1|~|2|~|50%|~|%1|").arg(c.fifth));
        checks.appendRow(QStringLiteral("|C|~|1|~|2|~|50%|~|Passed|"));
        EXPECT_EQ(plx::PrintInfoPresenter::Verdict(checks, c.lblTest), c.verdict)
            << c.lblTest << " " << c.fifth;
    }
}

class ReportWindowTest : public MainWindowTest {
  protected:
    // ASSERT_GT in this helper returns only from the helper, not from the test that calls it.
    void calculateColumn() {
        // One row is ticked in each of the four lists before calculating, so the check grid has
        // rows for the report to print.
        fillColumnAndEnterCalculations();
        tick("lstProducts", rowOf("lstProducts", 2, "2.0E LVL"));
        tick("lstWidth", rowOf("lstWidth", 1, "1.75"));
        tick("lstPlies", rowOf("lstPlies", 1, "3"));
        tick("lstDepth", rowOf("lstDepth", 1, "9.25"));
        trigger("actCalculate");
        ASSERT_GT(find<QTableView>("grdSCheck")->model()->rowCount(), 0);
    }
    void answer(bool preview, const QString& member) {
        // The script runs in place of the real frmPrintInfo dialog; `preview` and `member` are
        // captured by value so they outlive this call. The cast assumes the presenter for
        // frmPrintInfo is a PrintInfoPresenter.
        dialogSeam.scripts["frmPrintInfo"] = [preview, member](plx::DialogPresenter& d) {
            auto& p = static_cast<plx::PrintInfoPresenter&>(d);
            p.SetMemberInfo(member);
            preview ? p.PrintPreview() : p.Print();
            return plx::DialogResult::Accepted;
        };
    }
};

TEST_F(ReportWindowTest, PreviewPagesZoomsAndSavesAsPdf) {
    calculateColumn();
    answer(true, "First report");
    trigger("actPrint");
    // The preview window comes from the main window rather than from a top-level widget search, so
    // the second preview can be compared with it by address.
    plx::PreviewWindow* pv = window->previewWindow();
    ASSERT_TRUE(pv);
    EXPECT_TRUE(pv->isVisible());
    EXPECT_EQ(pv->windowTitle(), "Print Preview");
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        pv->grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("10-preview.png"));
    auto* page = pv->findChild<QLabel*>("lblPage");
    EXPECT_EQ(page->text(), "Page 1 of 2");
    QTest::mouseClick(pv->findChild<QPushButton*>("cmdNextPage"), Qt::LeftButton);
    EXPECT_EQ(page->text(), "Page 2 of 2");
    // Next is disabled on the last page.
    EXPECT_FALSE(pv->findChild<QPushButton*>("cmdNextPage")->isEnabled());
    // The page image's width before zooming is kept, so the zoom step can be shown to enlarge the
    // pixmap.
    const int width = pv->findChild<QLabel*>("imgPage")->pixmap().width();
    QTest::mouseClick(pv->findChild<QPushButton*>("cmdZoomIn"), Qt::LeftButton);
    EXPECT_EQ(pv->zoom(), 75);
    EXPECT_GT(pv->findChild<QLabel*>("imgPage")->pixmap().width(), width);

    const QString pdf = install.dir.filePath("Jobs/report.pdf");
    // The save dialog is answered with report.pdf, while the name it suggests is checked
    // separately against the member information.
    dialogs.saveAnswer = pdf;
    QTest::mouseClick(pv->findChild<QPushButton*>("cmdSaveAsPdf"), Qt::LeftButton);
    ASSERT_EQ(dialogs.saves.size(), 1);
    // Named after the member information, in the jobs folder.
    EXPECT_EQ(dialogs.saves[0].suggested, install.dir.filePath("Jobs/First report.pdf"));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("First report"));
    EXPECT_TRUE(text.contains("6000 lbs"));  // the diagram's load label
    EXPECT_TRUE(text.contains("DESIGN CONTROLS:"));
    // Untested connection: the verdict is FAIL.
    EXPECT_TRUE(text.contains("DOES NOT MEET"));

    // A second preview replaces the pages of the first in the same window.
    answer(true, "Second report");
    trigger("actPrint");
    // The second Print reuses the same window and goes back to the first page (index 0), although
    // the window was left on page 2.
    EXPECT_EQ(window->previewWindow(), pv);
    EXPECT_EQ(pv->page(), 0);
    dialogs.saveAnswer = install.dir.filePath("Jobs/second.pdf");
    // Called directly, not through the button, since the button path is covered above.
    pv->saveAsPdf();
    const QString second = PdfText(dialogs.saveAnswer);
    EXPECT_TRUE(second.contains("Second report"));
    EXPECT_FALSE(second.contains("First report"));
    // The streamed message reads msg.shown[0] only when the expectation fails, which is exactly
    // when the list is not empty.
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown[0].text.toStdString();

    // The no-printer message is checked only on machines without a default printer.
    if (!QPrinterInfo::defaultPrinter().isNull()) return;  // a printer is set up
    QTest::mouseClick(pv->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_TRUE(msg.shown[0].text.startsWith("There is no printer to print the report on."));
}

TEST_F(ReportWindowTest, PrintWithoutPrinterSaysSoAndCancelPrintsNothing) {
    calculateColumn();
    // With no script registered for frmPrintInfo, the seam cancels the dialog, so no preview opens
    // and no message is shown.
    trigger("actPrint");  // no script: the dialog is cancelled
    EXPECT_EQ(dialogSeam.shown, QStringList{"frmPrintInfo"});
    EXPECT_EQ(window->previewWindow(), nullptr);
    EXPECT_TRUE(msg.shown.isEmpty());

    // GTEST_SKIP marks the rest as skipped rather than passed when a printer exists.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up";
    answer(false, "To the printer");
    trigger("actPrint");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_TRUE(msg.shown[0].text.startsWith("There is no printer to print the report on."));
    EXPECT_EQ(window->previewWindow(), nullptr);
    // The typed member information is kept in the session's report info even though nothing was
    // printed.
    EXPECT_EQ(presenter->session.reportInfo.MemberInfo, "To the printer");
}
