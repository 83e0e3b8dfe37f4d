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

/// Shows qthelp:// pages from the help engine.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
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

  private:
    std::unique_ptr<QTemporaryDir> scratch_;
    QHelpEngine* engine_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QSplitter* split_ = nullptr;
    QUrl home_;
    bool ok_ = false;
    QString error_;
};

}  // namespace plx
