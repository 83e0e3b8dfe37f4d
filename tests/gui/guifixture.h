#pragma once
// The main window on a private installation, driven through its widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "design/messages.h"
#include "shell/mainpresenter.h"
#include "shell/recentdesigns.h"
#include "shell/session.h"
#include "shell/ui/filedialogs.h"
#include "shell/ui/mainwindow.h"
#include "support/testsupport.h"

namespace plxgui {

/// The QApplication of the test program, made on first use.
QApplication& App();

/// Answers the file dialogs from the test and records how they were asked.
class FakeDialogs : public plx::FileDialogs {
  public:
    struct Call {
        QString startDir, filter, suggested;
    };
    QString openAnswer, saveAnswer;
    QList<Call> opens, saves;

    QString openFile(QWidget*, QString startDir, QString filter) override {
        opens.append({startDir, filter, QString()});
        return openAnswer;
    }
    QString saveFile(QWidget*, QString startDir, QString filter, QString suggested) override {
        saves.append({startDir, filter, suggested});
        return saveAnswer;
    }
};

/// Records messages; with `modal` set each message also takes the activation away from the
/// main window for a moment, as a real message box does.
class TestMessages : public plx::RecordingMessages {
  public:
    bool modal = false;
    int stolen = 0;  // messages that took the activation
    plx::MsgAnswer show(plx::MsgIcon icon, const QString& title, const QString& text,
                        plx::MsgButtons buttons) override;
};

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        if (!w) ADD_FAILURE() << "no widget " << name.toStdString();
        return w;
    }
    QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
    /// Clicks into a box, types (each key through the key filter) and leaves it with Tab.
    void typeInto(const QString& name, const QString& keys, bool clearFirst = true);
    /// Gives a box the focus and leaves it with Tab.
    void enterAndLeave(const QString& name);
    void trigger(const QString& actionName);
    /// Building code Wisconsin and the five inputs of a 20' column, then the calculations tab.
    void fillColumnAndEnterCalculations();
    /// Ticks a row of a tick list as a click in its tick column does.
    void tick(const QString& list, int row, bool on = true);
    int rowOf(const QString& list, int column, const QString& value) const;
    QStringList titles() const;
    QStringList texts() const;
    /// Saves a picture of the window when PLX_GUI_SHOTS names a folder.
    void shot(const QString& name) const;

    plxtest::TempInstallation install;
    plx::Session session;
    TestMessages msg;
    FakeDialogs dialogs;
    plx::ScriptedDialogs dialogSeam;  // modal dialogs, answered by the test
    std::unique_ptr<plx::DesignSession> design;
    std::unique_ptr<plx::MainPresenter> presenter;
    std::unique_ptr<plx::RecentDesigns> recent;  // over a settings file of the installation
    std::unique_ptr<plx::MainWindow> window;
};

}  // namespace plxgui
