#pragma once
/// The update program's start: with the command line "-silent" (any letter case) one update
/// runs without a window; any other command line shows the window.

#include <QString>
#include <memory>

#include "errmess.h"
#include "frmbase.h"

namespace plxupd {

inline const QString kSupportPhone = QStringLiteral("1-800-555-0147");

/// Whether the whole command line asks for a silent run.
bool IsSilent(const QString& commandLine);

/// Starts the program. A windowed start returns the shown window (the program runs until it
/// is closed); a silent one runs the update, reports a failure, sets exitCode (0 done,
/// 1 failed) and returns none.
std::unique_ptr<frmBase> Main(const QString& commandLine, Reporter& report, int& exitCode);

/// Message boxes; on a platform without a screen (offscreen, minimal) the messages go to the
/// error output as "Title: text" instead, since nobody could answer a box there.
class QtReporter : public Reporter {
  public:
    void show(Icon icon, const QString& title, const QString& text) override;
};

}  // namespace plxupd
