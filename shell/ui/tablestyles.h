#pragma once
/// How the check results table and the solution grid look: fonts, colours and alignment over
/// the engine's plain text models.

#include <QIdentityProxyModel>

namespace plx {

/// Bold check names; a failed verdict white on dark red, a highlighted one on pale yellow.
class CheckTableLook : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

/// Costs centred; "X" in red and "NA" in grey; the cell of the combination shown as the
/// current solution bold on pale yellow.
class SolutionGridLook : public QIdentityProxyModel {
  public:
    /// True on the current solution's cell.
    static constexpr int kCurrentSolutionRole = Qt::UserRole + 2;

    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
    /// Marks the cell (row, column); -1 marks none.
    void setCurrentSolution(int row, int column);

  private:
    bool isCurrent(const QModelIndex& index) const;
    int row_ = -1, column_ = -1;
};

/// Column widths of the solution grid, in pixels.
inline constexpr int kSolutionDescriptionWidth = 283;
inline constexpr int kSolutionDepthWidth = 66;

}  // namespace plx
