#pragma once
/// The designs last opened or saved, newest first, kept in the user's settings of the program so
/// they outlast the run.

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace plx {

class RecentDesigns {
  public:
    static constexpr int kMax = 8;

    /// Over the user's settings of the program, or over the settings file `file` (tests).
    explicit RecentDesigns(const QString& file = QString());
    ~RecentDesigns();

    QStringList paths() const;
    /// Puts `path` (made absolute) first; an older entry of it goes, and so do entries beyond
    /// kMax.
    void add(const QString& path);
    void remove(const QString& path);

  private:
    void store(QStringList paths);

    std::unique_ptr<QSettings> settings_;
};

}  // namespace plx
