// The window frmBase driven through its buttons and keys, the start-up with and without
// "-silent", and the real program run as a process.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "updaterfixture.h"
#include "worker.h"

namespace plxupd {
namespace {

using plxupdtest::App;

// Each test builds its own Programs, so every test starts from a fresh installation and catalogue.
// App is called first so a QApplication exists before any widget.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { App(); }
    /// Saves a picture of the window when PLX_GUI_SHOTS names a folder.
    void shot(QWidget& w, const QString& name) {
        // Without PLX_GUI_SHOTS nothing is saved, and the test runs the same either way.
        const QString dir = qEnvironmentVariable("PLX_GUI_SHOTS");
        if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(name + ".png"));
    }
    QStringList texts() const {
        QStringList out;
        // Joins each report's title and text with ": ", so a whole report compares as one string.
        for (const auto& e : report.shown) out << e.title + ": " + e.text;
        return out;
    }
    plxupdtest::Programs programs;
    RecordingReporter report;
    QString catalogue = programs.bin + "/KP-Wall.dat";
};

TEST_F(WindowTest, LayoutAndCaptions) {
    frmBase form(report);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.objectName(), "frmBase");
    EXPECT_EQ(form.windowTitle(), "Pillarix 2009 Update");
    // The window has a fixed size, with minimum equal to maximum, and no minimise or maximise
    // button.
    EXPECT_EQ(form.size(), QSize(312, 220));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.font().bold());
    auto* picture = form.findChild<QLabel*>("Picture1");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->geometry(), QRect(25, 16, 252, 50));
    EXPECT_FALSE(picture->pixmap().isNull());
    auto* begin = form.findChild<QPushButton*>("cmd0");
    auto* cancel = form.findChild<QPushButton*>("cmd1");
    ASSERT_TRUE(begin && cancel);
    EXPECT_EQ(begin->text(), "Begin Update");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(begin->isDefault());
    EXPECT_EQ(begin->geometry(), QRect(32, 96, 108, 30));
    EXPECT_EQ(cancel->geometry(), QRect(163, 97, 108, 30));
    auto* status = form.findChild<QLabel*>("lblStatus");
    ASSERT_TRUE(status);
    // The status label names the installation folder found through "programfiles", with a trailing
    // "/".
    EXPECT_EQ(status->text(), "Installation: " + programs.inst + "/");
    shot(form, "frmBase");
}

TEST_F(WindowTest, BeginUpdateRunsOnceSaysWhatItChangedAndCancelBecomesClose) {
    frmBase form(report);
    form.show();
    // One click runs the update. The only report is an information message, product 5's CompPar
    // becomes 500, the status line adds what changed, Begin is disabled and Cancel becomes Close.
    QTest::mouseClick(form.cmd(0), Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({"Pillarix 2009 Update: Update Completed!"}));
    EXPECT_EQ(report.shown[0].icon, Icon::Information);
    EXPECT_EQ(form.cmd(1)->text(), "Close");
    EXPECT_EQ(programs.compPar(catalogue, 5), 500);
    EXPECT_EQ(form.status()->text(), "Installation: " + programs.inst + "/\nUpdated \"" +
                                         catalogue + "\": 2 rows of Product_Specs changed.");
    EXPECT_FALSE(form.cmd(0)->isEnabled());
    shot(form, "frmBase-after-update");

    // The log is removed first, so its absence after Enter proves that closing did not run the
    // update again; the report count staying at 1 shows the same.
    QFile::remove(programs.inst + "/DBUpdate.txt");
    QSignalSpy finished(&form, &QDialog::finished);
    QTest::keyClick(&form, Qt::Key_Return);  // Enter now presses "Close"
    EXPECT_EQ(report.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(programs.inst + "/DBUpdate.txt"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(WindowTest, AFailureShowsItsNumberAndDescription) {
    // A file in the database folder that is not a database stops the update with SQLite's error
    // 26. The message comes through the same information report, and no log is written.
    programs.addFile("Broken.dat", "not a database");
    frmBase form(report);
    form.show();
    QTest::mouseClick(form.cmd(0), Qt::LeftButton);
    ASSERT_EQ(report.shown.size(), 1);
    EXPECT_EQ(report.shown[0].title, "Pillarix 2009 Update");
    EXPECT_EQ(report.shown[0].icon, Icon::Information);
    EXPECT_TRUE(report.shown[0].text.startsWith("26 file is encrypted or is not a database"))
        << report.shown[0].text.toStdString();
    EXPECT_EQ(form.cmd(1)->text(), "Cancel");
    EXPECT_TRUE(form.cmd(0)->isEnabled());  // once mended, it may be tried again
    EXPECT_TRUE(form.status()->text().contains("Stopped: 26 file is encrypted"));
    EXPECT_FALSE(QFile::exists(programs.inst + "/DBUpdate.txt"));

    QSignalSpy finished(&form, &QDialog::finished);
    QTest::keyClick(&form, Qt::Key_Escape);  // Escape closes, as "Cancel" does
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(WindowTest, SilentOnlyForExactlyTheOption) {
    const std::pair<const char*, bool> cases[] = {
        {"-silent", true},   {"-SILENT", true}, {"-Silent", true},   {"-silent x", false},
        {" -silent", false}, {"silent", false}, {"--silent", false}, {"", false},
    };
    // IsSilent accepts only the whole command line "-silent", in any letter case; leading blanks,
    // extra words or a doubled dash turn it off.
    for (const auto& [line, silent] : cases) EXPECT_EQ(IsSilent(line), silent) << line;

    int exitCode = -1;
    // A silent Main runs the update without a window: it returns no window, sets exit code 0 and
    // shows nothing, yet the catalogue is updated.
    auto window = Main("-SILENT", report, exitCode);
    EXPECT_FALSE(window);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(report.shown.isEmpty());
    EXPECT_EQ(programs.compPar(catalogue, 5), 500);

    QFile::remove(programs.inst + "/DBUpdate.txt");
    // Any other command line opens the window and runs nothing by itself.
    window = Main("-silent x", report, exitCode);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(programs.inst + "/DBUpdate.txt"));  // nothing ran
    EXPECT_TRUE(report.shown.isEmpty());
}

TEST_F(WindowTest, ASilentFailureAsksToContactSupport) {
    QFile::remove(programs.inst + "/CrvPlx.Ini");
    int exitCode = -1;
    // Without the configuration file a silent run fails with exit code 1 and one report asking the
    // user to contact support.
    EXPECT_FALSE(Main("-silent", report, exitCode));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(texts(), QStringList({"Pillarix 2009 Update: An unexpected error occured, please "
                                    "contact Corvane support at 1-800-555-0147"}));
}

TEST_F(WindowTest, TheProgram) {
    // Starts the built program, whose path PLX_UPDATER gives, with "programfiles" pointed at the
    // fixture's folder. It waits up to 60 seconds and returns the exit code and error output.
    auto run = [&](const QStringList& args, QProcessEnvironment env) {
        QProcess p;
        env.insert("programfiles", programs.root.path());
        p.setProcessEnvironment(env);
        p.start(PLX_UPDATER, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    // Removing these variables leaves Qt no display to connect to.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        headless.remove(name);

    // Without a screen a silent run still works; its messages go to the error output.
    auto [code, err] = run({"-Silent"}, headless);
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_EQ(programs.compPar(catalogue, 10), 500);
    // LogLines itself fails the test when the log does not end in CRLF; a silent run writes two
    // lines.
    EXPECT_EQ(plxupdtest::LogLines(programs.log()).size(), 2);

    // A display that names no running server: the silent run needs none, and the window
    // says so instead of aborting.
    QProcessEnvironment unreachable = headless;
    unreachable.insert("DISPLAY", ":4077");
    std::tie(code, err) = run({"-silent"}, unreachable);
    EXPECT_EQ(code, 0) << err.toStdString();
    std::tie(code, err) = run({}, unreachable);
    // With no reachable display the window cannot open, so the program ends with exit code 2 and a
    // message on its error output.
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(err.contains("needs a display for its window, and none can be reached"))
        << err.toStdString();

    QFile::remove(programs.inst + "/CrvPlx.Ini");
    std::tie(code, err) = run({"-silent"}, headless);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(
        err.contains("Pillarix 2009 Update: An unexpected error occured, please contact "
                     "Corvane support at 1-800-555-0147"))
        << err.toStdString();
    // The error output also carries the number and description of the error behind the failure.
    EXPECT_TRUE(err.contains("53 No installation was found")) << err.toStdString();

    // The window needs a screen: without one the program says so instead of failing.
    std::tie(code, err) = run({"-silent", "x"}, headless);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(err.contains("needs a display")) << err.toStdString();
}

}  // namespace
}  // namespace plxupd
