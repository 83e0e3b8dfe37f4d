#pragma once
// Shared test fixtures: a private copy of the built sample catalogue, temporary folders.

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "catalogue/database.h"

namespace plxtest {

inline const QString kPassword = QStringLiteral("QmRv");

/// Path of the sample catalogue that the build produced.
QString CataloguePath();

/// A temporary folder holding a private copy of the sample catalogue.
struct CatalogueCopy {
    QTemporaryDir dir;
    QString path;
    CatalogueCopy();
    std::unique_ptr<plx::Database> open() const;
};

/// Writes text (as Latin-1 unless utf8) to a file; returns its path.
QString WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace plxtest
