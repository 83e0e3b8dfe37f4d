#pragma once
/// The report's BASIS OF DESIGN paragraphs: texts kept in one file installed with the program
/// (Docs/BasisOfDesign.txt), each line with optional conditions and placeholders filled from
/// the design and the catalogue's constants.

#include <QString>
#include <QStringList>

#include "design/designstate.h"

namespace plx {

class Database;

struct BasisOfDesignText {
    QStringList paragraphs;
    /// Lines with a condition word or placeholder the program does not know, named by line.
    QStringList problems;
};

/// The paragraphs of `text` that apply to this design, placeholders filled. `catalogue` names
/// the catalogue file and its version (CatalogueText).
BasisOfDesignText ComposeBasisOfDesign(const QString& text, const DesignState& s,
                                       const QString& catalogue);

/// "KP-Wall.dat, version 3": the catalogue file's name and its PRAGMA user_version;
/// "KP-Wall.dat, no version recorded" when that is 0. Throws DbError.
QString CatalogueText(Database& db);

}  // namespace plx
