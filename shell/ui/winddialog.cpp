/*
 * Builds the wind information dialog for either code kind and keeps it as a view of a
 * WindDialogPresenter. Every user event goes through run. run copies the three text boxes into the
 * presenter's form, calls one presenter rule, then calls mirror to push the whole form back into
 * the widgets. While run or mirror works, busy_ is set, so signals that widgets emit while being
 * set from code are ignored. The occupancy combo box is watched through eventFilter for focus in
 * and out, and reject sends the close box and Escape through the presenter's closing rule.
 */
#include "shell/ui/winddialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/ui/lengthbox.h"
#include "shell/ui/qtdialogs.h"
#include "shell/ui/referencewindows.h"
#include "units/numbers.h"

namespace plx {

namespace {

// The object name is set so the group can be found by name like the other named widgets.
QGroupBox* Group(const QString& name, const QString& caption) {
    auto* g = new QGroupBox(caption);
    g->setObjectName(name);
    return g;
}

// Length entry box: right aligned, at most 13 characters, with a LengthKeyFilter that is parented
// to the box and so deleted with it.
InputBox* LengthBox(const QString& name, const QString& tip = {}) {
    auto* b = new InputBox(name);
    b->setAlignment(Qt::AlignRight);
    b->setMaxLength(13);
    b->installEventFilter(new LengthKeyFilter(b));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// Read-only two-column list with single whole-row selection, used for the description and value
// tables; the last column stretches and rows are 20 pixels tall.
QTableWidget* GridList(const QString& name, const QString& second) {
    auto* t = new QTableWidget(0, 2);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels({QStringLiteral("Description"), second});
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setDefaultSectionSize(20);
    return t;
}

}  // namespace

// Both dialog names get the same factory, which casts the presenter to WindDialogPresenter, so
// these names must only be opened with that presenter. inst is captured by reference and must
// outlive the registered factories.
void RegisterWindDialogs(QtDialogs& dialogs, const Installation& inst) {
    for (const char* name : {"frmASCE", "frmUBC"})
        dialogs.add(QString::fromLatin1(name), [&inst](DialogPresenter& p, QWidget* parent) {
            return new WindDialog(static_cast<WindDialogPresenter&>(p), inst, parent);
        });
}

WindDialog::WindDialog(WindDialogPresenter& p, const Installation& inst, QWidget* parent)
    : QDialog(parent), p_(p), inst_(inst) {
    // The IBC kind gets longer exposure texts, a hurricane check box and two help buttons; the UBC
    // kind titles the speed column qs (psf).
    const bool ibc = p.kind() == WindDialogKind::Ibc;
    setObjectName(p.dialogName());
    // Title bar with a close button only, with no context help or minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    lblTitle = new QLabel;
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setToolTip(QStringLiteral("1997 UBC Code Criteria"));
    QFont tf(QStringLiteral("Times New Roman"));
    tf.setPointSizeF(20.25);
    tf.setBold(true);
    lblTitle->setFont(tf);

    auto* frame1 = Group(QStringLiteral("Frame1"), QStringLiteral("Exposure Type"));
    // The options are not auto-exclusive, so a click does not uncheck the others by itself. Their
    // checked state comes only from mirror, which checks the one matching form.exposure after the
    // presenter has taken the letter.
    auto option = [&](const char* name, const QString& text, const QString& letter) {
        auto* o = new QRadioButton(text);
        o->setObjectName(QString::fromLatin1(name));
        o->setAutoExclusive(false);
        o->setToolTip(QStringLiteral("Exposure ") + letter);
        connect(o, &QRadioButton::clicked, this,
                [this, letter] { run([this, letter] { p_.ChooseExposure(letter); }); });
        return o;
    };
    if (ibc) {
        optExposureA = option("optExposureA",
                              QStringLiteral("Exposure A - Large city centers with at least 50% of "
                                             "the buildings having a height in excess of 70 ft"),
                              QStringLiteral("A"));
        optExposureB = option("optExposureB",
                              QStringLiteral("Exposure B - Urban or suburban areas, with numerous "
                                             "obstructions the size of single-family dwellings or "
                                             "larger"),
                              QStringLiteral("B"));
        optExposureC =
            option("optExposureC",
                   QStringLiteral("Exposure C - Terrain that is flat and generally open, "
                                  "including shorelines in hurricane prone areas"),
                   QStringLiteral("C"));
        optExposureD = option("optExposureD",
                              QStringLiteral("Exposure D - Flat unobstructed terrain extending at "
                                             "least 1 mile"),
                              QStringLiteral("D"));
    } else {
        optExposureA = option("optExposureA", QStringLiteral("Exposure A"), QStringLiteral("A"));
        optExposureB = option("optExposureB",
                              QStringLiteral("Exposure B - Terrain with buildings, forest or "
                                             "surface irregularities, covering at least 20% "
                                             "extending 1 mile"),
                              QStringLiteral("B"));
        optExposureC = option("optExposureC",
                              QStringLiteral("Exposure C - Terrain that is flat and generally open "
                                             "extending 1/2 mile from the site"),
                              QStringLiteral("C"));
        optExposureD = option(
            "optExposureD", QStringLiteral("Exposure D - Flat unobstructed terrain of over 1 mile"),
            QStringLiteral("D"));
    }
    // Exposure A stays hidden in both kinds, but mirror still checks it if form.exposure is "A".
    optExposureA->setHidden(true);
    {
        auto* l = new QVBoxLayout(frame1);
        for (QRadioButton* o : {optExposureA, optExposureB, optExposureC, optExposureD}) {
            l->addWidget(o);
        }
    }

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(300, 220);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setWordWrap(true);

    // txtMemHW has no tool tip; what it holds is named by the Frame3 title, which mirror sets from
    // the presenter's caption for the member kind.
    txtHeight = LengthBox(QStringLiteral("txtHeight"), QStringLiteral("Mean Roof Height"));
    txtMemHW = LengthBox(QStringLiteral("txtMemHW"));
    txtWidth = LengthBox(QStringLiteral("txtWidth"), QStringLiteral("Other Tributary Width"));
    auto* frame2 = Group(QStringLiteral("Frame2"), QStringLiteral("Mean Roof Height (ft):"));
    (new QHBoxLayout(frame2))->addWidget(txtHeight);
    Frame3 = Group(QStringLiteral("Frame3"), QStringLiteral("Member Height/Width:"));
    (new QHBoxLayout(Frame3))->addWidget(txtMemHW);
    // Entering a box makes the presenter record its text as the focus-time text, and leaving runs
    // that box's leave rule. Both are skipped while busy_, so focus or text set by mirror does not
    // call back into the presenter.
    for (auto [b, id] : {std::pair{txtHeight, WindBox::Height}, std::pair{txtMemHW, WindBox::MemHW},
                         std::pair{txtWidth, WindBox::Width}}) {
        connect(b, &InputBox::entered, this, [this, id] {
            if (!busy_) run([this, id] { p_.EnterBox(id); });
        });
        connect(b, &InputBox::left, this, [this, id] {
            if (busy_) return;
            run([this, id] {
                if (id == WindBox::Height)
                    p_.LeaveHeight();
                else if (id == WindBox::MemHW)
                    p_.LeaveMemHW();
                else
                    p_.LeaveWidth();
            });
        });
    }
    // Only textEdited is used, which reports typing but not setText, so text written by mirror is
    // not reported as an edit. Each keystroke clears the list choice through WidthEdited.
    connect(txtWidth, &QLineEdit::textEdited, this,
            [this](const QString& t) { run([this, t] { p_.WidthEdited(t); }); });

    auto* frame4 = Group(QStringLiteral("Frame4"), QStringLiteral("Tributary Width (ft):"));
    lstTribWidth = GridList(QStringLiteral("lstTribWidth"), QStringLiteral("Feet"));
    auto* label8 = new QLabel(QStringLiteral("Other"));
    label8->setObjectName(QStringLiteral("Label8"));
    {
        auto* l = new QGridLayout(frame4);
        l->addWidget(lstTribWidth, 0, 0, 1, 2);
        l->addWidget(label8, 1, 0);
        l->addWidget(txtWidth, 1, 1);
    }
    auto* frame5 = Group(QStringLiteral("Frame5"), QStringLiteral("Basic Wind Speed:"));
    lstBWS = GridList(QStringLiteral("lstBWS"),
                      ibc ? QStringLiteral("Mph") : QStringLiteral("qs (psf)"));
    {
        auto* l = new QVBoxLayout(frame5);
        l->addWidget(lstBWS);
        if (ibc) {
            cmdWindSpdHelp = new QPushButton(QStringLiteral("Help"));
            cmdWindSpdHelp->setObjectName(QStringLiteral("cmdWindSpdHelp"));
            l->addWidget(cmdWindSpdHelp, 0, Qt::AlignRight);
            connect(cmdWindSpdHelp, &QPushButton::clicked, this, [this] {
                WindSpeedWindow w(inst_, this);
                w.exec();
            });
        }
    }
    // currentCellChanged also fires when fillList or mirror moves the current cell; busy_ drops
    // those. Row -1, which comes from a cleared selection, is ignored.
    for (QTableWidget* t : {lstTribWidth, lstBWS})
        connect(t, &QTableWidget::currentCellChanged, this, [this, t](int row, int, int, int) {
            if (busy_ || row < 0) return;
            run([this, t, row] {
                if (t == lstTribWidth)
                    p_.ClickTribWidth(row);
                else
                    p_.ClickWindSpeed(row);
            });
        });

    // The object name and caption differ slightly between the two kinds.
    auto* fraOccupancy = Group(ibc ? QStringLiteral("fraOccupancy") : QStringLiteral("Frame6"),
                               ibc ? QStringLiteral("Select Occupancy Category")
                                   : QStringLiteral("Select Occupancy Category:"));
    cboOccupancy = new QComboBox;
    cboOccupancy->setObjectName(QStringLiteral("cboOccupancy"));
    cboOccupancy->setToolTip(QStringLiteral("Occupany Category"));
    // The dialog filters the combo box's focus events; see eventFilter.
    cboOccupancy->installEventFilter(this);
    // activated is emitted only for a user choice, not for setCurrentIndex from mirror.
    connect(cboOccupancy, &QComboBox::activated, this,
            [this](int row) { run([this, row] { p_.ChooseOccupancy(row); }); });
    {
        auto* l = new QVBoxLayout(fraOccupancy);
        l->addWidget(cboOccupancy);
        if (ibc) {
            chkHurricaneProne = new QCheckBox(QStringLiteral("Hurricane Prone"));
            chkHurricaneProne->setObjectName(QStringLiteral("chkHurricaneProne"));
            connect(chkHurricaneProne, &QCheckBox::clicked, this,
                    [this](bool on) { run([this, on] { p_.ClickHurricane(on); }); });
            cmdOccupancyHelp = new QPushButton(QStringLiteral("Help"));
            cmdOccupancyHelp->setObjectName(QStringLiteral("cmdOccupancyHelp"));
            connect(cmdOccupancyHelp, &QPushButton::clicked, this, [this] {
                OccupancyWindow w(inst_, this);
                w.exec();
            });
            auto* row = new QHBoxLayout;
            row->addWidget(chkHurricaneProne);
            row->addStretch();
            row->addWidget(cmdOccupancyHelp);
            l->addLayout(row);
        }
    }
    cmdFinished = new QPushButton(QStringLiteral("Finished"));
    cmdFinished->setObjectName(QStringLiteral("cmdFinished"));
    // Not auto-default, so Enter in a text box does not press Finished.
    cmdFinished->setAutoDefault(false);
    // closed is filled inside run. The dialog is accepted only when the presenter's Finished
    // reports it closed, so a refused occupancy or a "No" answer keeps it open.
    connect(cmdFinished, &QPushButton::clicked, this, [this] {
        bool closed = false;
        run([this, &closed] { closed = p_.Finished(); });
        if (closed) accept();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(Image1, 0, Qt::AlignCenter);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(frame2);
    boxes->addWidget(Frame3);
    left->addLayout(boxes);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(frame4);
    right->addWidget(frame5);
    right->addWidget(fraOccupancy);
    right->addWidget(cmdFinished, 0, Qt::AlignRight);
    frame4->setFixedWidth(260);
    lstTribWidth->setFixedHeight(150);
    lstBWS->setFixedHeight(170);
    auto* cols = new QHBoxLayout;
    cols->addLayout(left);
    cols->addLayout(right);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lblTitle);
    top->addWidget(frame1);
    top->addLayout(cols);

    // The lists are filled before the first mirror so that mirror can select rows in them. Their
    // rows come from the presenter's form, which must already be loaded.
    fillList(lstTribWidth, p_.form.tribWidths);
    fillList(lstBWS, p_.form.windSpeeds);
    for (const WindRow& r : p_.form.occupancies) cboOccupancy->addItem(r.desc);
    mirror();
    // The size is fixed after the first mirror, once the titles and captions hold their real text.
    setFixedSize(sizeHint());
}

// busy_ is set while rows are created, so any currentCellChanged that setRowCount or setItem emits
// never reaches the presenter. Values are formatted with NumText and right aligned.
void WindDialog::fillList(QTableWidget* t, const QList<WindRow>& rows) {
    busy_ = true;
    t->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        t->setItem(i, 0, new QTableWidgetItem(rows[i].desc));
        auto* v = new QTableWidgetItem(NumText(rows[i].value));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(i, 1, v);
    }
    busy_ = false;
}

// Occupancy and None have no text box and give nullptr, which mirror uses to tell the combo box
// apart.
InputBox* WindDialog::box(WindBox b) const {
    switch (b) {
        case WindBox::Height:
            return txtHeight;
        case WindBox::MemHW:
            return txtMemHW;
        case WindBox::Width:
            return txtWidth;
        default:
            return nullptr;
    }
}

// In a nested call, where busy_ is already set (e.g. a signal fired during another rule), the rule
// runs alone and the outer run does the single copy and mirror. Otherwise the box texts are copied
// first because presenter rules read them from the form, not from the widgets.
void WindDialog::run(const std::function<void()>& rule) {
    if (busy_) {
        rule();
        return;
    }
    busy_ = true;
    p_.form.txtHeight = txtHeight->text();
    p_.form.txtMemHW = txtMemHW->text();
    p_.form.txtWidth = txtWidth->text();
    rule();
    mirror();
    busy_ = false;
}

// busy_ is saved and restored rather than cleared, so when mirror is called from run, busy_ stays
// set until run clears it.
void WindDialog::mirror() {
    const bool was = busy_;
    busy_ = true;
    const WindDialogForm& f = p_.form;
    setWindowTitle(f.caption);
    lblTitle->setText(f.lblTitle);
    Frame3->setTitle(f.frame3Caption);
    optExposureA->setChecked(f.exposure == QLatin1String("A"));
    optExposureB->setChecked(f.exposure == QLatin1String("B"));
    optExposureC->setChecked(f.exposure == QLatin1String("C"));
    optExposureD->setChecked(f.exposure == QLatin1String("D"));
    // Text is set only when it differs, which keeps the cursor and selection of a box the user is
    // typing in.
    for (auto [b, text] : {std::pair{txtHeight, f.txtHeight}, std::pair{txtMemHW, f.txtMemHW},
                           std::pair{txtWidth, f.txtWidth}})
        if (b->text() != text) b->setText(text);
    // A form row of -1 clears both the selection and the current cell. Otherwise the cell moves
    // only when it differs, which avoids a needless currentCellChanged.
    for (auto [t, row] : {std::pair{lstTribWidth, f.lstTribWidth}, std::pair{lstBWS, f.lstBWS}}) {
        if (row < 0) {
            t->clearSelection();
            t->setCurrentCell(-1, -1);
        } else if (t->currentRow() != row) {
            t->setCurrentCell(row, 0);
        }
    }
    // findText gives -1 for an empty or unknown text. setCurrentIndex(-1) then shows no item, so
    // the placeholder carries the text instead.
    const int occ = cboOccupancy->findText(f.cboOccupancy);
    // A text from a design file that no row has is shown as the box's text.
    cboOccupancy->setPlaceholderText(occ < 0 ? f.cboOccupancy : QString());
    if (cboOccupancy->currentIndex() != occ) cboOccupancy->setCurrentIndex(occ);
    if (chkHurricaneProne) chkHurricaneProne->setChecked(f.chkHurricaneProne);
    // The picture is reloaded only when its path changes. pictureShown_ starts empty, so an empty
    // path loads nothing, and a failed load leaves the message text shown.
    if (f.picture != pictureShown_) {
        pictureShown_ = f.picture;
        QPixmap pm(f.picture);
        if (pm.isNull())
            Image1->setText(
                QStringLiteral("(The diagram \"UBC Diagram.bmp\" is missing from the "
                               "picture folder.)"));
        else
            Image1->setPixmap(
                pm.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // focusBox is a one-shot request from the presenter and is cleared before acting on it. The
    // focus is moved while busy_ is set, so the box handlers and the event filter skip it, and
    // EnterBox is called directly so that the presenter still records the focus-time text.
    if (p_.form.focusBox != WindBox::None) {
        const WindBox target = p_.form.focusBox;
        p_.form.focusBox = WindBox::None;
        if (InputBox* b = box(target)) {
            b->setFocus(Qt::OtherFocusReason);
            b->selectAll();
        } else if (target == WindBox::Occupancy) {
            cboOccupancy->setFocus(Qt::OtherFocusReason);
        }
        p_.EnterBox(target);
    }
    busy_ = was;
}

// Acts only when not busy_. Focus changes caused by window activation or a popup are skipped, so
// switching windows or showing a popup neither enters nor leaves the box.
bool WindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboOccupancy && !busy_) {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            run([this] { p_.EnterBox(WindBox::Occupancy); });
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // "Finished" itself asks the box first (the click must not close past it). Opening
            // the list takes the focus away too, to the list itself or to no widget at all:
            // that is entering the box, not leaving it.
            QWidget* next = QApplication::focusWidget();
            // The list counts as opening when its view is visible, when no widget has focus, or
            // when focus went to the view or into it.
            const bool listOpening = cboOccupancy->view()->isVisible() || !next ||
                                     cboOccupancy->view()->isAncestorOf(next) ||
                                     next == cboOccupancy->view();
            // Leaving toward Finished is left to the presenter's Finished, which runs
            // LeaveOccupancy first while the box holds focus.
            if (next != cmdFinished && !listOpening) run([this] { p_.LeaveOccupancy(); });
        }
    }
    // The event is never consumed; the default handling still runs.
    return QDialog::eventFilter(watched, event);
}

// Once the form is closed, reject closes at once without asking again. Otherwise Close decides,
// and a "No" answer keeps the dialog open.
void WindDialog::reject() {
    // The close box and Escape close through the closing rule, which may keep the dialog.
    if (p_.form.closed) {
        QDialog::reject();
        return;
    }
    bool closed = false;
    run([this, &closed] { closed = p_.Close(); });
    if (closed) QDialog::reject();
}

}  // namespace plx
