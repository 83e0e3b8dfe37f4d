/*
 * Declares the main window, which is both a Qt main window and the FormRunner that the tabs call
 * to run presenter rules. It holds references to the presenter and the message sink, the tab
 * widgets and toolbar actions it builds, the recent-files menu, and child windows tracked through
 * QPointer. busy() reports inRule_. The tabs check busy() before starting a focus rule, so
 * entering or leaving a box while a rule is running does not start a second rule.
 */
#pragma once
/// The main window. It mirrors the presenter's form state and forwards events to it.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "shell/mainpresenter.h"
#include "shell/ui/filedialogs.h"
#include "shell/ui/formrunner.h"

class QAction;
class QMenu;
class QActionGroup;
class QTabWidget;

namespace plx {

class AboutDialog;
class BuildingCodeTab;
class CalculationsTab;
class ConnectionsTab;
class DiagramPanel;
class HelpWindow;
class MemberTab;
class PreviewWindow;
class StatusWindow;

// Inherits FormRunner so that each tab can be handed this window as the object that runs its
// presenter calls.
class MainWindow : public QMainWindow, public FormRunner {
    Q_OBJECT
  public:
    /// Without `dialogs` the window uses QFileDialog.
    MainWindow(MainPresenter& presenter, Messages& msg, FileDialogs* dialogs = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    void run(const std::function<void()>& rule) override;
    // True while run() is executing a rule. MemberTab and WindLoadFrame skip their enter and leave
    // rules while this is true.
    bool busy() const override { return inRule_; }

    /// Puts the form state into the widgets.
    void mirror();

    // Commands of the toolbar and menus.
    void newDesign();
    void openDesign();
    void openRecent(const QString& path);
    void saveDesign();    // Save: to the design's file
    void saveDesignAs();  // Save As
    void print();
    void defaults();
    void chooseMemberType(MemberKind kind);
    void calculate();
    void showUserGuide();
    void showAbout();

    HelpWindow* helpWindow() const;
    AboutDialog* aboutDialog() const;
    PreviewWindow* previewWindow() const;
    StatusWindow* statusWindow() const { return status_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void buildToolbar();
    void buildMenus();
    void installHooks();
    void mirrorTabs();
    void mirrorRecent();
    QString jobDir() const;

    MainPresenter& p_;
    Messages& msg_;
    // Declared before dialogs_, and members are initialised in declaration order, so dialogs_ can
    // be bound to an object held here when no dialogs were passed in.
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs& dialogs_;

    DiagramPanel* diagram_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    BuildingCodeTab* codeTab_ = nullptr;
    MemberTab* memberTab_ = nullptr;
    CalculationsTab* calcTab_ = nullptr;
    ConnectionsTab* connTab_ = nullptr;
    QAction *actOpen_ = nullptr, *actSaveAs_ = nullptr, *actPrint_ = nullptr,
            *actDefaults_ = nullptr, *actColumn_ = nullptr, *actStud_ = nullptr,
            *actHeader_ = nullptr, *actCalculate_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QStringList recentShown_;
    StatusWindow* status_ = nullptr;
    // QPointer resets itself to null when its object is destroyed, so a closed child window never
    // leaves a dangling pointer here.
    QPointer<AboutDialog> about_;
    QPointer<HelpWindow> help_;
    QPointer<PreviewWindow> preview_;

    // Value returned by busy().
    bool inRule_ = false;
    bool mirroring_ = false;
    bool searching_ = false;
    Box refocused_ = Box::None;
};

}  // namespace plx
