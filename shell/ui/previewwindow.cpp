/*
 * Shows a LayoutDocument in a fixed-size preview window with paging and stepped zoom, and can
 * print it or save it as PDF. setDocument stores the document and returns to the first page. Each
 * page or zoom change re-renders only the current page, as an image whose resolution comes from
 * the zoom and the screen's pixel ratio. Printing and PDF output report their failures through
 * Messages.
 */
#include "shell/ui/previewwindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "design/messages.h"
#include "shell/session.h"
#include "shell/ui/filedialogs.h"

namespace plx {

namespace {

// Zoom steps in ascending order. The +/- buttons move between them, and setZoom clamps to the
// first and last.
const int kZooms[] = {25, 50, 75, 100, 125, 150, 200};

}  // namespace

// With no default printer, the size is 8.5 × 11 inches.
QSizeF DefaultPrinterPaper() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return QSizeF(8.5, 11);
    return info.defaultPageSize().size(QPageSize::Inch);
}

// Returns painter.end(), which reports whether the job finished; every early return is false.
bool PrintOnDefaultPrinter(const LayoutDocument& doc, Messages& msg) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        msg.show(MsgIcon::Warning, kAppTitle,
                 QStringLiteral("There is no printer to print the report on.  Set up a default "
                                "printer, or use Print Preview and \"Save as PDF…\" to keep "
                                "the report."));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Full-page mode puts the origin at the paper's edge, so PaintPage places content against the
    // whole sheet and not inside the printer margins.
    printer.setFullPage(true);
    printer.setDocName(kAppTitle);
    QPainter painter;
    if (!painter.begin(&printer)) {
        msg.show(MsgIcon::Warning, kAppTitle,
                 QStringLiteral("The printer %1 could not be started; nothing was printed.")
                     .arg(info.printerName()));
        return false;
    }
    for (int i = 0; i < doc.pages.size(); ++i) {
        // A new page is started before each page after the first, so no blank page comes first or
        // last.
        if (i > 0) printer.newPage();
        // The printer's resolution is passed so PaintPage can scale the layout to device pixels.
        PaintPage(painter, doc.pages[i], printer.logicalDpiX(), printer.logicalDpiY());
    }
    return painter.end();
}

PreviewWindow::PreviewWindow(Messages& msg, FileDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      msg_(msg),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // Fixed at 480 × 591 pixels.
    setFixedSize(7200 / 15, 8865 / 15);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    auto button = [this, bar](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so pressing Enter does not click these buttons.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    prev_ = button("cmdPreviousPage", QStringLiteral("<"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(pageLabel_);
    next_ = button("cmdNextPage", QStringLiteral(">"));
    auto* zoomOut = button("cmdZoomOut", QStringLiteral("-"));
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("lblZoom"));
    bar->addWidget(zoomLabel_);
    auto* zoomIn = button("cmdZoomIn", QStringLiteral("+"));
    bar->addStretch();
    auto* printButton = button("cmdPrint", QStringLiteral("Print"));
    auto* pdf = button("cmdSaveAsPdf", QStringLiteral("Save as PDF…"));
    for (QPushButton* b : {prev_, next_, zoomOut, zoomIn}) b->setFixedWidth(28);
    layout->addLayout(bar);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("vsPrint"));
    area_->setAlignment(Qt::AlignHCenter);
    area_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("imgPage"));
    area_->setWidget(image_);
    layout->addWidget(area_, 1);

    connect(prev_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(zoomOut, &QPushButton::clicked, this, [this] {
        // Picks the largest step below the current zoom. For example, 75 gives 50, and 60 also
        // gives 50. At 25 nothing is lower, so z stays 25.
        int z = kZooms[0];
        for (int v : kZooms)
            if (v < zoom_) z = v;
        setZoom(z);
    });
    connect(zoomIn, &QPushButton::clicked, this, [this] {
        // Picks the first step above the current zoom, so 60 gives 75; at 200 nothing happens.
        for (int v : kZooms)
            if (v > zoom_) return setZoom(v);
    });
    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::saveAsPdf);
}

void PreviewWindow::setDocument(const LayoutDocument& doc, const QString& suggestedPdf,
                                const QList<KeptFile>& kept) {
    // The whole document is copied, so the preview does not depend on the caller's copy.
    kept_ = kept;
    doc_ = doc;
    suggested_ = suggestedPdf;
    page_ = 0;
    render();
}

void PreviewWindow::showPage(int index) {
    // Out-of-range indices are ignored. With an empty document every index is ignored.
    if (index < 0 || index >= doc_.pages.size()) return;
    page_ = index;
    render();
}

void PreviewWindow::setZoom(int percent) {
    // Clamped to the range 25 to 200; values between steps are kept as given.
    zoom_ = qBound(kZooms[0], percent, kZooms[std::size(kZooms) - 1]);
    render();
}

void PreviewWindow::render() {
    const int pages = static_cast<int>(doc_.pages.size());
    // An empty document shows "Page 0 of 0".
    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(pages ? page_ + 1 : 0).arg(pages));
    zoomLabel_->setText(QStringLiteral("%1%").arg(zoom_));
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pages);
    // Renders at the real pixel density. For example, at zoom 50 and pixel ratio 2, dpi = 96 × 0.5
    // × 2 = 96. Setting the image's pixel ratio to 2 then shows it at half paper size, sharply.
    const double dpi = 96.0 * zoom_ / 100.0 * devicePixelRatioF();
    QImage img = RenderPage(doc_, page_, dpi);
    img.setDevicePixelRatio(devicePixelRatioF());
    image_->setPixmap(QPixmap::fromImage(img));
    image_->adjustSize();
}

void PreviewWindow::saveAsPdf() {
    // The dialog opens in the suggested file's folder. An empty path means it was cancelled.
    const QString path = dialogs_.saveFile(this, QFileInfo(suggested_).absolutePath(),
                                           QStringLiteral("PDF files (*.pdf)"), suggested_);
    if (path.isEmpty()) return;
    // An empty error means the PDF was written. kept_ names the files that must not be replaced.
    const QString error = WritePdf(doc_, path, kAppTitle, kept_);
    if (!error.isEmpty())
        msg_.show(MsgIcon::Critical, QStringLiteral("Report not written"),
                  QStringLiteral("The report could not be written to %1: %2").arg(path, error));
}

void PreviewWindow::print() {
    // The result is ignored; PrintOnDefaultPrinter has already told the user about any failure.
    PrintOnDefaultPrinter(doc_, msg_);
}

}  // namespace plx
