#pragma once
/// The default settings dialog (frmSettings): the design constants and default deflection
/// limits of the table "Constants", read when it opens and written back in one transaction.

#include <QList>
#include <QString>
#include <QStringList>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "design/dialogs.h"
#include "design/messages.h"

namespace plx {

/// A deflection limit: a list of L/n items (more than one may be selected, which the rules
/// refuse) or another n typed in "Other L/".
struct DeflectionChoice {
    QStringList items;
    QList<bool> selected;
    QString other;
    int lastSelected = -1;  // the item selected last, while it stays selected

    int selectedCount() const;
    /// The value to save: "Other L/" when no item is selected and it holds text, else the
    /// selected item; "" when neither.
    QString value() const;
};

enum class DeflGroup { Column = 0, Stud = 1, Header = 2 };

struct SettingsForm {
    // Visible constant boxes
    QString txtBLCFact = QStringLiteral("0.85");
    QString txtWSF = QStringLiteral("1");
    QString txtTempFact = QStringLiteral("1");
    QString txtKCEFact = QStringLiteral("0.418");
    QString txtKF = QStringLiteral("1");
    QString txtFlatFact = QStringLiteral("1");
    QString txtPL = QStringLiteral("435");
    // Held without being shown
    QString txtC = QStringLiteral("0.9");
    QString txtCurvFact = QStringLiteral("1");
    QString txtFormFact = QStringLiteral("1");
    QString txtVolFact = QStringLiteral("1");
    QString txtBSF = QStringLiteral("1");
    QString txtDSStatic, txtStudStatic, txtHdrStatic;

    DeflectionChoice defl[3];  // column, stud, header

    QStringList wallDepthItems;  // lstWallDepth
    QList<qint16> wallDepthIds;
    QList<bool> wallDepthTicked;

    /// The box whose text the window selects and focuses next ("" none).
    QString selectBox;
};

class SettingsPresenter : public DialogPresenter {
  public:
    SettingsPresenter(Database& db, DesignState& s, Messages& msg, QString appTitle);
    QString dialogName() const override { return QStringLiteral("frmSettings"); }

    SettingsForm form;
    bool SettingsSaved = false;
    qint16 DefaultDepthID = 0;

    /// Fills the boxes from the database. Throws DbError.
    void Load();

    /// Selects or clears an item of a deflection list.
    void SelectDeflection(DeflGroup g, int item, bool on);
    /// The "Other L/" box's text changed.
    void OtherChanged(DeflGroup g, const QString& text);
    /// Leaving an "Other L/" box.
    void LeaveOther(DeflGroup g);
    /// Ticking or clearing a wall depth.
    void TickWallDepth(int item, bool on);
    /// Double-click on the Buckle Length Coefficient.
    void BucklingInfo();

    /// "Save && Exit": true when everything was written and the dialog closes.
    bool Save();
    /// "Exit" or the close box: true when the dialog may close.
    bool Exit();

    /// The keys the "Other L/" and static boxes take: digits, the period and backspace.
    static bool KeyPasses(int key);

    static QString OtherBoxName(DeflGroup g);

  private:
    Database& db_;
    DesignState& s_;
    Messages& msg_;
    QString appTitle_;
};

}  // namespace plx
