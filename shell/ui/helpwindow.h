#pragma once
/// The user guide: a compiled Qt help file shown in a browser of our own.

#include <QString>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>
#include <memory>

#include "shell/config.h"

class QHelpEngine;
class QSplitter;

namespace plx {

/// The compiled help file of an installation: the program folder's Help/PxHelp.qch, else the
/// one under the base folder. "" when there is none.
QString FindHelpFile(const Installation& inst, const QString& programDir);

/// Where a window of `size` goes beside `owner` (frame rectangles) on a screen's available
/// area: to its right when it fits there, else to its left, else on the side with more room,
/// kept on the screen; top edges level where the screen allows.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);

/// Shows qthelp:// pages from the help engine. Links between pages open here; only links
/// to other places (http, mailto ...) go to the desktop's handler.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void follow(const QUrl& link);
    QHelpEngine* engine_;
};

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    /// `qch` is the compiled help file; a collection beside it (same name, ".qhc") is used
    /// when present, else a private one is made.
    HelpWindow(const QString& qch, QWidget* owner = nullptr);
    ~HelpWindow() override;

    /// False when the help file could not be read; error() says why.
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QUrl homePage() const { return home_; }
    HelpBrowser* browser() const { return browser_; }

    /// Shows the window; the first time beside `owner` rather than wherever the window
    /// system puts a new window.
    void showBeside(QWidget* owner);

  private:
    std::unique_ptr<QTemporaryDir> scratch_;
    QHelpEngine* engine_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QSplitter* split_ = nullptr;
    QUrl home_;
    bool ok_ = false;
    bool placed_ = false;
    QString error_;
};

}  // namespace plx
