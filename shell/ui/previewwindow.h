#pragma once
/// frmPreview, "Print Preview": the report's pages with paging and zoom, printing and
/// "Save as PDF…".

#include <QWidget>

#include "reports/pagelayout.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace plx {

class Messages;
class FileDialogs;

/// Prints on the default printer without a printer dialog. Says so when there is no printer
/// or it cannot be started; returns whether the pages went out.
bool PrintOnDefaultPrinter(const LayoutDocument& doc, Messages& msg);
/// The default printer's paper in inches; Letter when there is no printer.
QSizeF DefaultPrinterPaper();

class PreviewWindow : public QWidget {
    Q_OBJECT
  public:
    PreviewWindow(Messages& msg, FileDialogs& dialogs, QWidget* parent = nullptr);

    /// A new report replaces the pages shown; the first page is shown.
    /// `kept`: the files "Save as PDF" must never replace.
    void setDocument(const LayoutDocument& doc, const QString& suggestedPdf,
                     const QList<KeptFile>& kept = {});
    int page() const { return page_; }
    int zoom() const { return zoom_; }  // percent of the paper's size on a 96 dpi screen
    void showPage(int index);
    void setZoom(int percent);
    void saveAsPdf();
    void print();

  private:
    void render();

    Messages& msg_;
    FileDialogs& dialogs_;
    LayoutDocument doc_;
    QString suggested_;
    QList<KeptFile> kept_;
    int page_ = 0;
    int zoom_ = 50;
    QScrollArea* area_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QPushButton *prev_ = nullptr, *next_ = nullptr;
};

}  // namespace plx
