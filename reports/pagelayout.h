#pragma once
/// Page layout of our own. A document is built as pages of draw operations in inches, so the
/// page header and footer (known only when the composition ends) can be painted on every page,
/// and the same pages paint on a PDF writer, a printer or preview images. Text is measured
/// once, against a fixed high resolution, so every device breaks lines the same way.

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace plx {

struct LayoutFont {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool underline = false;
};

/// One thing painted on a page; positions in inches from the page's top-left corner.
struct PageOp {
    enum class Kind { Text, Picture, Line };
    Kind kind = Kind::Text;
    QPointF at;  // text: left end of the baseline; picture: top-left corner
    QString text;
    LayoutFont font;
    QImage image;
    QSizeF size;  // picture, inches
    QLineF line;  // inches
};

struct LayoutPage {
    QList<PageOp> ops;
};

/// A finished document.
struct LayoutDocument {
    QSizeF pageSize{8.5, 11};  // inches
    QList<LayoutPage> pages;
};

/// A piece of a paragraph with its own weight.
struct TextRun {
    QString text;
    bool bold = false;
};

enum class Align { Left, Center, Right };

/// A table column: alignment and width in inches.
struct TableColumn {
    Align align = Align::Left;
    double width = 1;
};

/// Reads a column format such as "<+~2in|^+~.5in|>+~1in" ("<" left, "^" centre, ">" right;
/// the width after "~", in inches). Unknown flags are ignored.
QList<TableColumn> ParseColumnFormat(const QString& format);

/// Splits a table text into rows (";") and cells ("|"); a final ";" adds no empty row.
QList<QStringList> SplitTableText(const QString& text);

/// Makes "Arial" fall back to a metric-compatible face where it is not installed.
void EnsureReportFonts();

class PageLayout {
  public:
    explicit PageLayout(QSizeF pageSize = QSizeF(8.5, 11));

    double marginLeft = 0.75, marginTop = 0.75, marginRight = 0.75, marginBottom = 0.75;
    double indentLeft = 0;
    Align align = Align::Left;
    LayoutFont font;
    /// A table's header row is painted again at the top of every page the table runs onto.
    bool repeatTableHeader = false;

    QSizeF pageSize() const { return doc_.pageSize; }
    double currentY() const { return y_; }
    void setCurrentY(double y) { y_ = y; }
    /// Where the next paragraph's first line starts (left alignment only); once.
    void setCurrentX(double x) { x_ = x; }

    /// Lines break at "\n", "\r\n" and "\r"; a trailing break leaves an empty line. Words wrap
    /// between the left margin plus indent and the right margin; tabs stop every half inch.
    void paragraph(const QString& text);
    void richParagraph(const QList<TextRun>& runs);
    /// One line of text in the current font with its box's top-left corner at (left, top);
    /// the flow's position stays where it is.
    void textAt(const QString& text, double left, double top);
    /// Runs `compose`; when what it laid out ran over a page break but fits on one page, it is
    /// laid out again from the top of a new page. `compose` may run more than once.
    void keepTogether(const std::function<void()>& compose);
    /// A picture file at a position in its own size; false (and nothing drawn) when it
    /// cannot be read.
    bool picture(const QString& path, double x, double y);
    void picture(const QImage& image, double x, double y);
    /// A table at the left margin plus indent: an optional header row, then the body rows.
    /// Cells wrap inside their column; a row that does not fit starts a new page.
    void table(const QList<TableColumn>& columns, const QStringList& header,
               const QList<QStringList>& body, bool headerBold, bool headerUnderline, bool borders);

    /// "left|centre|right", each part may hold several lines; "%d" is the page number.
    void setHeader(const QString& text, const LayoutFont& f);
    void setFooter(const QString& text, const LayoutFont& f);

    int pageCount() const { return static_cast<int>(doc_.pages.size()); }
    /// Ends the document: the header and footer go onto every page.
    LayoutDocument finish();

    /// A picture's own size: its pixels at 192 dots per inch (the installation's pictures are
    /// drawn at twice the screen's 96 dpi).
    static QSizeF PictureSize(const QImage& image);
    /// Width of a text in inches.
    static double TextWidth(const QString& text, const LayoutFont& f);
    static double LineHeight(const LayoutFont& f);
    static double Ascent(const LayoutFont& f);

  private:
    void newPage();
    LayoutPage& page() { return doc_.pages.last(); }
    void band(const QString& text, const LayoutFont& f, bool top);

    LayoutDocument doc_;
    double y_ = 0;
    double x_ = -1;
    QString header_, footer_;
    LayoutFont headerFont_, footerFont_;
};

/// Paints one page on a painter whose device has the given resolution (dots per inch).
void PaintPage(QPainter& painter, const LayoutPage& page, double dpiX, double dpiY);
/// Paints every page on a paged device (a PDF writer, a printer), one device page each.
void PaintDocument(QPagedPaintDevice& device, const LayoutDocument& doc);
/// One page as a picture at `dpi`, on white.
QImage RenderPage(const LayoutDocument& doc, int index, double dpi);
/// Writes the document as a PDF file, atomically. Returns "" or what went wrong.
QString WritePdf(const LayoutDocument& doc, const QString& path, const QString& title);

}  // namespace plx
