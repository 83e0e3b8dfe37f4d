#pragma once
/// What one run of the program holds: the installation paths, the single-instance lock, the one
/// database connection and the design state; and the start-up steps that fill them.

#include <QLockFile>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "catalogue/constants.h"
#include "catalogue/database.h"
#include "catalogue/selection.h"
#include "catalogue/snapshot.h"
#include "design/designstate.h"
#include "files/outputfile.h"
#include "shell/config.h"

namespace plx {

inline const QString kAppTitle = QStringLiteral("Corvane Pillarix");

struct StartupFailure {
    QString title;
    QString text;
    int exitCode = 3;
    bool alreadyRunning = false;  // another instance holds the catalogue's lock
};

struct Session {
    Installation inst;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<Database> db;
    DesignState state;
    /// What the checks read of the catalogue, loaded on first use, the product list of each
    /// member type as first filled and the constants: all kept for the run, so that each
    /// design opened reads none again, and read afresh after the defaults are saved.
    std::optional<CatalogueSnapshot> catalogue;
    ProductListCache productLists;
    std::optional<ConstantRows> constants;
    /// The design files named as input in this run: the command line's, and each one the window
    /// opened.
    class FileNames {
      public:
        void add(const QString& path) {
            if (set_.contains(path)) return;
            set_.insert(path);
            list_ << path;
        }
        bool contains(const QString& path) const { return set_.contains(path); }
        const QStringList& all() const { return list_; }

      private:
        QStringList list_;
        QSet<QString> set_;  // a run may name thousands
    } inputDesigns;
    /// The per-user folders of a shared installation; unset: the desktop's standard ones.
    std::optional<UserFolders> userFolders;
    /// What the start-up did that the user should be told (their catalogue replaced by a newer
    /// one), or "".
    QString notice;

    /// Reads the configuration file and checks that its folders exist. An empty path reads the
    /// configuration beside the program, which may make the installation shared: each user's
    /// data then lives in their own folders (made here).
    std::optional<StartupFailure> readInstallation(const QString& iniPath);
    /// Refuses a second instance; a lock left by a crashed run is taken over.
    std::optional<StartupFailure> acquireLock();
    /// A shared installation: makes the user's copy of the master catalogue, or renews it when
    /// the master is newer, under the lock (taken for the while when not held).
    std::optional<StartupFailure> prepareCatalogue();
    /// Prepares and opens the product database, checks its tables, initialises the member and
    /// loads the constants. Touches nothing on failure.
    std::optional<StartupFailure> openCatalogue();
    void releaseLock();
    /// What no output of this run may replace: the catalogue, the configuration file, the lock
    /// file and, with `withDesigns`, the designs named as input.
    QList<KeptFile> keptFiles(bool withDesigns = true) const;

  private:
    std::optional<StartupFailure> makeUserFolders();
};

/// The configuration file beside the program.
QString DefaultIniPath();

}  // namespace plx
