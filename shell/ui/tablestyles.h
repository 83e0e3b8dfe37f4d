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

/// Costs centred; "X" in red and "NA" in grey.
class SolutionGridLook : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

/// Column widths of the solution grid, in pixels.
inline constexpr int kSolutionDescriptionWidth = 283;
inline constexpr int kSolutionDepthWidth = 66;

}  // namespace plx
