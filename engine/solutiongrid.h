#pragma once
/// The solution grid: one row per product, width and ply count; one column per depth holding
/// the cost of a passing combination, "X" or "NA". Rows arrive as item texts.

#include <QString>

#include "units/itemtable.h"

namespace plx {

class SolutionGrid : public ItemTable {
    Q_OBJECT
  public:
    explicit SolutionGrid(QObject* parent = nullptr);

    void clear() { clearAll(); }
    void setCaption(const QString& c) { caption_ = c; }
    QString caption() const { return caption_; }

  private:
    QString caption_;
};

}  // namespace plx
