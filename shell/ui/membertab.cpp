/*
 * Builds the member-input tab and the wind-load frame, and turns each user action into a presenter
 * call made through the FormRunner. Entering or leaving an input box runs that box's rule only
 * when the runner is not busy. Text edits and duration-factor picks always go through run().
 * syncToForm copies typed text into the form, and mirror writes the form back into the widgets.
 * mirror rewrites only values that changed, so a box being typed in is not disturbed. The wind
 * frame's own widget is hidden, and its group box and button are placed in this tab's layout
 * instead.
 */
#include "shell/ui/membertab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plx {

namespace {

// Makes a titled group box with an object name; the caller installs its layout.
QGroupBox* Frame(const QString& name, const QString& caption) {
    auto* g = new QGroupBox(caption);
    g->setObjectName(name);
    return g;
}

// A display-only box: it is read-only, disabled and skipped by focus. Values derived by the
// presenter can be shown in it but never typed into or tabbed to.
QLineEdit* Locked(const QString& name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A fixed, non-editable list of the duration-factor texts; SetCombo selects an item by its text.
QComboBox* DurationList(const QString& name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(false);
    c->addItems(DurationFactorTexts());
    return c;
}

// Writes only when the text differs. QLineEdit::setText moves the cursor to the end and clears
// undo history, so rewriting an equal value would break the user's editing.
void SetText(QLineEdit* e, const QString& text) {
    if (e->text() != text) e->setText(text);
}

// findText returns -1 for text that is not in the list. For example, if a file holds "1.33" and
// the list lacks it, i is -1, the index becomes -1 (no item) and the placeholder shows "1.33".
// When the text is found, the placeholder is cleared.
void SetCombo(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    // A value outside the list (from a design file) is shown as the list's text.
    c->setPlaceholderText(i < 0 ? text : QString());
    if (c->currentIndex() != i) c->setCurrentIndex(i);
}

// The filter function decides which keys the box accepts, and onKey is handed to the key filter.
// The length is capped at 13 characters.
InputBox* NewBox(const QString& name, int (*filter)(int), const std::function<void()>& onKey = {}) {
    auto* b = new InputBox(name);
    b->setAlignment(Qt::AlignRight);
    b->setMaxLength(13);
    b->installEventFilter(new LengthKeyFilter(b, onKey, filter));
    return b;
}

}  // namespace

// Each box has three connections: entering runs EnterBox(id), leaving runs the box's leave rule,
// and editing runs TextEdited.
InputBox* MemberTab::makeBox(const QString& name, Box id) {
    // The axial load is a plain number: a fraction would be read as its numerator.
    InputBox* b = NewBox(name, id == Box::AxialComp ? &FilterNumberKey : &FilterLengthKey);
    // The busy() guard drops focus events that arrive while a rule is running, so one rule never
    // starts inside another.
    connect(b, &InputBox::entered, this, [this, id] {
        if (!runner_.busy()) runner_.run([this, id] { p_.EnterBox(id); });
    });
    connect(b, &InputBox::left, this, [this, id] {
        if (!runner_.busy()) leave(id);
    });
    // Edits are not guarded by busy(); each one always goes to the presenter.
    connect(b, &QLineEdit::textEdited, this, [this] { runner_.run([this] { p_.TextEdited(); }); });
    return b;
}

// The lambdas capture the runner by reference, so the runner must outlive this frame.
WindLoadFrame::WindLoadFrame(BuildingCodePresenter& p, FormRunner& runner, QWidget* parent)
    : QWidget(parent), p_(p) {
    // psf uses the plain number filter, and each key also calls WLpsfKey.
    txtWLpsf = NewBox(QStringLiteral("txtWLpsf"), &FilterNumberKey, [this] { p_.WLpsfKey(); });
    connect(txtWLpsf, &InputBox::left, this, [this, &runner] {
        if (!runner.busy()) runner.run([this] { p_.LeaveWLpsf(); });
    });
    // The new text is copied into the rule, so the presenter receives the value from the moment of
    // the edit.
    connect(txtWLpsf, &QLineEdit::textEdited, this, [this, &runner](const QString& text) {
        runner.run([this, text] { p_.WLpsfChanged(text); });
    });
    // plf is derived from psf, so it is display-only.
    txtWLplf = Locked(QStringLiteral("txtWLplf"));
    txtWLplf->setToolTip(QStringLiteral("Wind Load (plf)"));
    cmdBCInfo = new QPushButton(QStringLiteral("Return to Building Code Info"));
    cmdBCInfo->setObjectName(QStringLiteral("cmdBCInfo"));
    fraWindLoad = Frame(QStringLiteral("fraWindLoad"), QStringLiteral("Wind Load"));
    auto* l = new QFormLayout(fraWindLoad);
    l->setContentsMargins(8, 4, 8, 6);
    l->addRow(QStringLiteral("psf:"), txtWLpsf);
    l->addRow(QStringLiteral("plf:"), txtWLplf);
}

// Only psf is typed; plf comes from the presenter and is not read back.
void WindLoadFrame::syncToForm(BuildingCodeForm& f) const {
    f.txtWLpsf = txtWLpsf->text();
}

void WindLoadFrame::mirror(const BuildingCodeForm& f) {
    SetText(txtWLpsf, f.txtWLpsf);
    SetText(txtWLplf, f.txtWLplf);
    txtWLpsf->setVisible(f.txtWLpsfVisible);
    cmdBCInfo->setEnabled(f.cmdBCInfoEnabled);
}

// Maps a box to its presenter leave rule, run through the runner. Both unbraced lengths share one
// rule that takes the id. WLpsf does nothing here because WindLoadFrame connects its own leave
// rule.
void MemberTab::leave(Box id) {
    runner_.run([this, id] {
        switch (id) {
            case Box::ColHeight:
                p_.LeaveColHeight();
                break;
            case Box::TribWidth:
                p_.LeaveTribWidth();
                break;
            case Box::AxialComp:
                p_.LeaveAxialComp();
                break;
            case Box::ULengthb:
            case Box::ULengthd:
                p_.LeaveUnbracedLength(id);
                break;
            case Box::WLpsf:  // the wind frame's own rule
            case Box::None:
                break;
        }
    });
}

MemberTab::MemberTab(MemberPresenter& p, BuildingCodePresenter& code, FormRunner& runner,
                     QWidget* parent)
    : QWidget(parent), p_(p), runner_(runner) {
    setObjectName(QStringLiteral("tabInformation"));
    txtColHeight = makeBox(QStringLiteral("txtColHeight"), Box::ColHeight);
    txtTribWidth = makeBox(QStringLiteral("txtTribWidth"), Box::TribWidth);
    txtAxialComp = makeBox(QStringLiteral("txtAxialComp"), Box::AxialComp);
    txtULengthb = makeBox(QStringLiteral("txtULengthb"), Box::ULengthb);
    txtULengthd = makeBox(QStringLiteral("txtULengthd"), Box::ULengthd);
    wind = new WindLoadFrame(code, runner, this);
    // Its fraWindLoad and cmdBCInfo are added to this tab's layouts below, which reparents them.
    // They stay visible while the empty frame widget stays hidden.
    wind->hide();  // its frames are laid out in this tab
    txtKCE = Locked(QStringLiteral("txtKCE"));
    txtKf = Locked(QStringLiteral("txtKf"));
    txtCompression = Locked(QStringLiteral("txtCompression"));
    cboCDComp = DurationList(QStringLiteral("cboCDComp"));
    cboCDBend = DurationList(QStringLiteral("cboCDBend"));
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex. Selections made
    // by mirror() therefore never call back into the presenter.
    for (QComboBox* c : {cboCDComp, cboCDBend}) {
        const bool compression = c == cboCDComp;
        connect(c, &QComboBox::activated, this, [this, c, compression](int) {
            // The current text is read here and captured by value before the rule runs.
            const QString text = c->currentText();
            runner_.run([this, compression, text] { p_.PickDurationFactor(compression, text); });
        });
    }
    lblLoadUnit = new QLabel(QStringLiteral("lbs"));
    lblLoadUnit->setObjectName(QStringLiteral("lblLoadUnit"));

    // Left column: the member's dimensions and load.
    auto single = [](QGroupBox* g, QWidget* w, QWidget* unit = nullptr) {
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(8, 4, 8, 6);
        l->addWidget(w, 1);
        if (unit) l->addWidget(unit);
        return g;
    };
    fraHeight =
        single(Frame(QStringLiteral("fraHeight"), QStringLiteral("Column Height:")), txtColHeight);
    fraTribWidth = single(Frame(QStringLiteral("fraTribWidth"), QStringLiteral("Tributary Width:")),
                          txtTribWidth);
    // Keeps room for the unit text, which mirror() may change.
    lblLoadUnit->setMinimumWidth(22);
    fraAxialComp = single(Frame(QStringLiteral("fraAxialComp"), QStringLiteral("Axial Load:")),
                          txtAxialComp, lblLoadUnit);
    fraULength = Frame(QStringLiteral("fraULength"), QStringLiteral("Unbraced Length"));
    {
        auto* l = new QFormLayout(fraULength);
        l->setContentsMargins(8, 4, 8, 6);
        l->addRow(QStringLiteral("b:"), txtULengthb);
        l->addRow(QStringLiteral("d:"), txtULengthd);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(fraHeight);
    left->addWidget(fraTribWidth);
    left->addWidget(fraAxialComp);
    left->addWidget(fraULength);
    left->addStretch();

    // Right column: factors, wind, constants.
    Frame15 = single(Frame(QStringLiteral("Frame15"), QStringLiteral("Cd Compression")), cboCDComp);
    Frame14 = single(Frame(QStringLiteral("Frame14"), QStringLiteral("Cd Bending")), cboCDBend);
    auto* duration = Frame(QStringLiteral("fraDuration"), QStringLiteral("Duration Factor"));
    {
        auto* l = new QHBoxLayout(duration);
        l->setContentsMargins(6, 2, 6, 6);
        l->addWidget(Frame15);
        l->addWidget(Frame14);
    }
    auto* nds = Frame(QStringLiteral("fraNDS"), QStringLiteral("NDS Multipliers"));
    {
        auto* l = new QFormLayout(nds);
        l->setContentsMargins(8, 4, 8, 6);
        l->addRow(QStringLiteral("KCE:"), txtKCE);
        l->addRow(QStringLiteral("Kf:"), txtKf);
        l->addRow(QStringLiteral("C:"), txtCompression);
    }
    // Wind load and NDS multipliers sit side by side under the duration factors.
    auto* windNds = new QHBoxLayout;
    windNds->addWidget(wind->fraWindLoad);
    windNds->addWidget(nds);
    auto* right = new QVBoxLayout;
    right->addWidget(duration);
    right->addLayout(windNds);
    right->addStretch();
    // The stretch above pushes the return button to the bottom right.
    right->addWidget(wind->cmdBCInfo, 0, Qt::AlignRight);

    auto* cols = new QHBoxLayout(this);
    cols->setContentsMargins(10, 8, 10, 8);
    cols->setSpacing(14);
    // Stretch factors 4 and 6 split the extra width 40% to the inputs and 60% to the factors.
    cols->addLayout(left, 4);
    cols->addLayout(right, 6);

    // The focus chain runs through the typed boxes, both lists, the wind psf box and the return
    // button. The locked boxes have NoFocus and are left out.
    setTabOrder(txtColHeight, txtTribWidth);
    setTabOrder(txtTribWidth, txtAxialComp);
    setTabOrder(txtAxialComp, txtULengthb);
    setTabOrder(txtULengthb, txtULengthd);
    setTabOrder(txtULengthd, cboCDComp);
    setTabOrder(cboCDComp, cboCDBend);
    setTabOrder(cboCDBend, wind->txtWLpsf);
    setTabOrder(wind->txtWLpsf, wind->cmdBCInfo);
}

// Only the typed boxes can be a rule's focus target. WLpsf reaches into the wind frame.
InputBox* MemberTab::box(Box b) const {
    switch (b) {
        case Box::ColHeight:
            return txtColHeight;
        case Box::TribWidth:
            return txtTribWidth;
        case Box::AxialComp:
            return txtAxialComp;
        case Box::ULengthb:
            return txtULengthb;
        case Box::ULengthd:
            return txtULengthd;
        case Box::WLpsf:
            return wind->txtWLpsf;
        case Box::None:
            break;
    }
    return nullptr;
}

// Reads only the five typed boxes; locked values and list choices come from the presenter's form.
void MemberTab::syncToForm(MemberForm& f) const {
    f.txtColHeight = txtColHeight->text();
    f.txtTribWidth = txtTribWidth->text();
    f.txtAxialComp = txtAxialComp->text();
    f.txtULengthb = txtULengthb->text();
    f.txtULengthd = txtULengthd->text();
}

// Applies the whole form. SetText and SetCombo skip values that have not changed.
void MemberTab::mirror(const MemberForm& f) {
    SetText(txtColHeight, f.txtColHeight);
    SetText(txtTribWidth, f.txtTribWidth);
    SetText(txtAxialComp, f.txtAxialComp);
    SetText(txtULengthb, f.txtULengthb);
    SetText(txtULengthd, f.txtULengthd);
    SetText(txtKCE, f.txtKCE);
    SetText(txtKf, f.txtKf);
    SetText(txtCompression, f.txtCompression);
    txtULengthb->setEnabled(f.txtULengthbEnabled);
    txtULengthd->setEnabled(f.txtULengthdEnabled);
    // Values that are not in the list show through the placeholder; see SetCombo.
    SetCombo(cboCDComp, f.cboCDComp);
    SetCombo(cboCDBend, f.cboCDBend);
    cboCDBend->setEnabled(f.cboCDBendEnabled);
    // Captions and the load unit come from the form, so the presenter decides them.
    Frame15->setTitle(f.frame15Caption);
    Frame14->setTitle(f.frame14Caption);
    fraHeight->setTitle(f.fraHeightCaption);
    fraAxialComp->setTitle(f.fraAxialCompCaption);
    lblLoadUnit->setText(f.lblLoadUnit);
}

}  // namespace plx
