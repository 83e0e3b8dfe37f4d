/*
 * Shows the default-settings form and keeps it in step with a SettingsPresenter. box() registers
 * every text box with the form field it stands for. syncToForm() copies all box texts into the
 * form, and mirror() copies the form back into the boxes, the deflection lists and the hidden
 * wall-depth list. Each user action runs in the same order: update the form or call the presenter,
 * then mirror(), so the screen shows whatever the presenter decided. The mirroring_ flag and
 * signal blockers keep mirror() from feeding its own changes back as user input.
 */
#include "shell/ui/settingsdialog.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace plx {

namespace {

// These are indexed by deflection group, 0 to 2. The same index is cast to DeflGroup and used for
// lists_, others_ and form.defl.
const char* const kListNames[3] = {"lstDeflSetting", "lstStudDeflection", "lstHdrDeflection"};
const char* const kGroupCaptions[3] = {
    "Column Deflection:", "Stud Deflection:", "Header Deflection:"};

}  // namespace

SettingsDialog::SettingsDialog(SettingsPresenter& p, QWidget* parent) : QDialog(parent), p_(p) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Default Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("System Default Settings"));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    heading->setFont(hf);

    auto* constants = new QGroupBox(QStringLiteral("Constant Factors:"));
    auto* cl = new QFormLayout(constants);
    txtBLCFact_ = box(QStringLiteral("txtBLCFact"), &SettingsForm::txtBLCFact);
    // The box is read-only; a double click on it asks the presenter for the buckling information
    // instead.
    txtBLCFact_->setReadOnly(true);
    cl->addRow(QStringLiteral("Buckle Length Coefficient:"), txtBLCFact_);
    cl->addRow(QStringLiteral("Wet Service:"),
               box(QStringLiteral("txtWSF"), &SettingsForm::txtWSF));
    cl->addRow(QStringLiteral("Temperature:"),
               box(QStringLiteral("txtTempFact"), &SettingsForm::txtTempFact));
    cl->addRow(QStringLiteral("KCE:"),
               box(QStringLiteral("txtKCEFact"), &SettingsForm::txtKCEFact));
    cl->addRow(QStringLiteral("KF:"), box(QStringLiteral("txtKF"), &SettingsForm::txtKF));
    cl->addRow(QStringLiteral("Flat Use:"),
               box(QStringLiteral("txtFlatFact"), &SettingsForm::txtFlatFact));
    cl->addRow(QStringLiteral("Plate Value:"), box(QStringLiteral("txtPL"), &SettingsForm::txtPL));

    // Held without being shown; saved like the others.
    box(QStringLiteral("txtC"), &SettingsForm::txtC, false);
    box(QStringLiteral("txtCurvFact"), &SettingsForm::txtCurvFact, false);
    box(QStringLiteral("txtFormFact"), &SettingsForm::txtFormFact, false);
    box(QStringLiteral("txtVolFact"), &SettingsForm::txtVolFact, false);
    box(QStringLiteral("txtBSF"), &SettingsForm::txtBSF, false);
    QLineEdit* statics[3] = {
        box(QStringLiteral("txtDSStatic"), &SettingsForm::txtDSStatic, false),
        box(QStringLiteral("txtStudStatic"), &SettingsForm::txtStudStatic, false),
        box(QStringLiteral("txtHdrStatic"), &SettingsForm::txtHdrStatic, false)};
    lstWallDepth_ = new QListWidget(this);
    lstWallDepth_->setObjectName(QStringLiteral("lstWallDepth"));
    lstWallDepth_->setVisible(false);
    // The item's row and its new tick go to the presenter. Changes made by mirror() are ignored
    // through mirroring_.
    connect(lstWallDepth_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (mirroring_) return;
        p_.TickWallDepth(lstWallDepth_->row(item), item->checkState() == Qt::Checked);
        mirror();
    });

    auto* deflection = new QGroupBox(QStringLiteral("Lateral Deflection Settings:"));
    auto* dl = new QHBoxLayout(deflection);
    for (int g = 0; g < 3; ++g) {
        auto* group = new QGroupBox(QString::fromLatin1(kGroupCaptions[g]));
        auto* gl = new QGridLayout(group);
        auto* list = new QListWidget;
        list->setObjectName(QString::fromLatin1(kListNames[g]));
        // Several rows can show as selected at once, so the handler below works out from the
        // clicked row what changed.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setFixedHeight(104);
        list->setFixedWidth(70);
        lists_[g] = list;
        auto* other = new QLineEdit;
        // The presenter names the Other box, so its selectBox can later point mirror() at it.
        other->setObjectName(SettingsPresenter::OtherBoxName(static_cast<DeflGroup>(g)));
        other->setFixedWidth(70);
        other->installEventFilter(this);
        others_[g] = other;
        gl->addWidget(new QLabel(QStringLiteral("L /")), 0, 0, Qt::AlignTop);
        gl->addWidget(list, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("Other L/")), 1, 0);
        gl->addWidget(other, 1, 1);
        dl->addWidget(group);
        connect(list, &QListWidget::itemSelectionChanged, this, [this, g] {
            if (mirroring_) return;
            const DeflectionChoice& c = p_.form.defl[g];
            const auto group = static_cast<DeflGroup>(g);
            // The item clicked decides: newly ticked, it replaces the old choice, which the
            // list still shows ticked until the mirror (taking the rows in order would give
            // the old one back when it lies below the new one).
            const int clicked = lists_[g]->currentRow();
            if (clicked >= 0 && clicked < c.selected.size() &&
                lists_[g]->item(clicked)->isSelected() && !c.selected[clicked]) {
                p_.SelectDeflection(group, clicked, true);
            } else {
                // Otherwise, as for a deselection, every row that both the list and the form have
                // is compared and each difference is sent on its own. Rows beyond the form's list
                // are never read.
                for (int i = 0; i < lists_[g]->count() && i < c.selected.size(); ++i) {
                    const bool on = lists_[g]->item(i)->isSelected();
                    if (on != c.selected[i]) p_.SelectDeflection(group, i, on);
                }
            }
            // The list is redrawn from the form, so it shows only what the presenter accepted.
            mirror();
        });
        connect(other, &QLineEdit::textEdited, this, [this, g](const QString& text) {
            // The text is sent on each keystroke. setText does not emit textEdited, so mirror()
            // does not loop back here.
            p_.OtherChanged(static_cast<DeflGroup>(g), text);
            mirror();
        });
    }
    for (QLineEdit* s : statics) s->installEventFilter(this);

    auto* note = new QLabel(QStringLiteral(
        "Note: Header vertical load deflection limits are set to the smaller of L/240 or 5/16\"."));
    note->setWordWrap(true);

    auto* cmdSave = new QPushButton(QStringLiteral("Save && Exit"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    auto* btnExit = new QPushButton(QStringLiteral("Exit"));
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &SettingsDialog::save);
    connect(btnExit, &QPushButton::clicked, this, &SettingsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(btnExit);

    auto* top = new QHBoxLayout;
    top->addWidget(constants);
    top->addWidget(deflection, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(heading);
    l->addLayout(top);
    l->addWidget(note);
    l->addLayout(buttons);

    // The widgets are filled before sizing, so the size hint takes the list contents into account.
    mirror();
    setFixedSize(sizeHint());
    // The dialog is centred on the parent's top-level window when there is a parent.
    if (parent) move(parent->window()->geometry().center() - rect().center());
}

// The field is a pointer to a QString member of SettingsForm, so the same Box entry serves
// syncToForm() and mirror(). Hidden boxes are registered and saved too.
QLineEdit* SettingsDialog::box(const QString& name, QString SettingsForm::*field, bool visible) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFixedWidth(80);
    e->installEventFilter(this);
    if (!visible) e->setVisible(false);
    boxes_.append({e, field});
    return e;
}

void SettingsDialog::syncToForm() {
    // Every box is copied, shown or hidden, so Save, Exit and LeaveOther see the whole screen
    // state.
    for (const Box& b : boxes_) p_.form.*b.field = b.edit->text();
}

void SettingsDialog::mirror() {
    mirroring_ = true;
    const SettingsForm& f = p_.form;
    for (const Box& b : boxes_)
        if (b.edit->text() != f.*b.field) b.edit->setText(f.*b.field);
    for (int g = 0; g < 3; ++g) {
        const DeflectionChoice& c = f.defl[g];
        QListWidget* list = lists_[g];
        const QSignalBlocker block(list);
        // The items are rebuilt only when their count differs. value(i) reads a missing entry of
        // selected as not selected.
        if (list->count() != c.items.size()) {
            list->clear();
            list->addItems(c.items);
        }
        for (int i = 0; i < c.items.size(); ++i) list->item(i)->setSelected(c.selected.value(i));
        if (others_[g]->text() != c.other) others_[g]->setText(c.other);
    }
    {
        const QSignalBlocker block(lstWallDepth_);
        if (lstWallDepth_->count() != f.wallDepthItems.size()) {
            lstWallDepth_->clear();
            for (const QString& t : f.wallDepthItems) {
                auto* item = new QListWidgetItem(t, lstWallDepth_);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < lstWallDepth_->count(); ++i)
            lstWallDepth_->item(i)->setCheckState(f.wallDepthTicked.value(i) ? Qt::Checked
                                                                             : Qt::Unchecked);
    }
    // The flag is cleared before the focus change below, so handlers run by that focus change act
    // again.
    mirroring_ = false;
    if (!p_.form.selectBox.isEmpty()) {
        const QString name = p_.form.selectBox;
        // The request is cleared before focusing. Setting focus can cause a focus-out on an Other
        // box, whose handler calls mirror() again, and that call must not focus the box once more.
        p_.form.selectBox.clear();
        if (auto* e = findChild<QLineEdit*>(name)) {
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
        }
    }
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* e) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QDialog::eventFilter(watched, e);
    // The key filter covers only the boxes named with Static and the three Other boxes.
    const bool filtered =
        edit->objectName().contains(QLatin1String("Static")) ||
        std::find(std::begin(others_), std::end(others_), edit) != std::end(others_);
    switch (e->type()) {
        case QEvent::KeyPress: {
            const QString text = static_cast<QKeyEvent*>(e)->text();
            // Only a single printable character is judged, so Backspace and arrows still pass.
            // Returning true drops the key before the box sees it.
            if (filtered && text.size() == 1 && text[0].isPrint() &&
                !SettingsPresenter::KeyPasses(text[0].unicode()))
                return true;
            break;
        }
        case QEvent::FocusIn:
            // The select-all is deferred to the event loop, so it runs after the box has handled
            // the focus change itself.
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            break;
        case QEvent::FocusOut: {
            // A message box or a popup taking the activation is not the designer leaving.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) break;
            // Only an Other box reacts, and only while the dialog is visible and not mirroring.
            // The form is brought up to date, the presenter is told which group was left, and the
            // result is mirrored.
            for (int g = 0; g < 3; ++g)
                if (edit == others_[g] && !mirroring_ && isVisible()) {
                    syncToForm();
                    p_.LeaveOther(static_cast<DeflGroup>(g));
                    mirror();
                }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // The double click is consumed so the box does not also act on it.
            if (edit == txtBLCFact_) {
                p_.BucklingInfo();
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, e);
}

void SettingsDialog::save() {
    syncToForm();
    // The form is mirrored in both cases so the presenter's corrections reach the screen. The
    // dialog closes only when Save succeeds.
    if (p_.Save()) {
        mirror();
        accept();
    } else {
        mirror();
    }
}

void SettingsDialog::reject() {
    syncToForm();
    // The presenter decides whether leaving is allowed. When Exit returns false, the dialog stays
    // open with the synced form.
    if (p_.Exit()) QDialog::reject();
}

}  // namespace plx
