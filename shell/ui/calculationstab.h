/*
 * Declares the calculations tab widget, which keeps the presenter, design session and form runner
 * given to its constructor by reference, so all three must outlive it. Its public pointers expose
 * the tick lists and tables; mirror() copies a CalculationsForm into them.
 */
#pragma once
/// Tab 2 of the main window: the four tick lists, the solution list and the check table.

#include <QWidget>

#include "shell/mainpresenter.h"
#include "shell/ui/formrunner.h"

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace plx {

class CalculationsTab : public QWidget {
    Q_OBJECT
  public:
    CalculationsTab(CalculationsPresenter& p, DesignSession& session, FormRunner& runner,
                    QWidget* parent = nullptr);

    void mirror(const CalculationsForm& f);

    QFrame* fraCalcs;
    QGroupBox *fraProducts, *fraSize;
    QTableView *lstProducts, *lstWidth, *lstPlies, *lstDepth;
    QTabWidget* tabCalcs;
    QTableView *grdSolutionList, *grdSCheck;
    QLabel* lblCheckCaption;

  private:
    // Each tick list pairs a TickList model and the column holding its value with a SelectionLists
    // member that takes an int.
    QTableView* tickList(const QString& name, TickList& model, int valueColumn,
                         void (SelectionLists::*rule)(int));
    void layOutSolutionColumns();

    CalculationsPresenter& p_;
    DesignSession& session_;
    FormRunner& runner_;
    bool mirroring_ = false;
};

}  // namespace plx
