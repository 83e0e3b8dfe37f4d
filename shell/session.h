#pragma once
/// What one run of the program holds: the installation paths, the single-instance lock, the one
/// database connection and the design state; and the start-up steps that fill them.

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "shell/config.h"

namespace plx {

inline const QString kAppTitle = QStringLiteral("Corvane Pillarix");

struct StartupFailure {
    QString title;
    QString text;
    int exitCode = 3;
};

struct Session {
    Installation inst;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<Database> db;
    DesignState state;

    /// Reads the configuration file and checks that its folders exist.
    std::optional<StartupFailure> readInstallation(const QString& iniPath);
    /// Refuses a second instance; a lock left by a crashed run is taken over.
    std::optional<StartupFailure> acquireLock();
    /// Opens the product database, checks its tables, initialises the member and loads the
    /// constants. Touches nothing on failure.
    std::optional<StartupFailure> openCatalogue();
    void releaseLock();
};

/// The configuration file beside the program.
QString DefaultIniPath();

}  // namespace plx
