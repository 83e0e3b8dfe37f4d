/*
 * Lays text, pictures, tables and rules out in inches as a list of operations per page, then
 * paints those operations on any device. PageLayout keeps a vertical cursor y_, plus a one-shot x_
 * for a paragraph's first line. paragraph, table and keepTogether advance the cursor and start a
 * new page when a line or row would cross the bottom margin. Font, margins, indent and alignment
 * are read at each call. Text is measured at a fixed 1200 dpi, so the layout is the same whatever
 * device later paints it. finish stamps the header and footer on every page and returns the
 * document; PaintPage, RenderPage and WritePdf then scale each operation by the device's dpi.
 */
#include "reports/pagelayout.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>
#include <functional>
#include <map>

namespace plx {

namespace {

// Text is measured once at this resolution, whatever the device it is painted on.
constexpr double kMeasureDpi = 1200;
// Tabs advance to the next multiple of half an inch.
constexpr double kTabStop = 0.5;
// Padding in inches inside each table cell, on each side.
constexpr double kCellPadX = 0.05, kCellPadY = 0.02;
// Width in inches; PaintPage scales it by the horizontal dpi.
constexpr double kRuleWidth = 0.01;

QFont ToQFont(const LayoutFont& f) {
    QFont q(f.family);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setUnderline(f.underline);
    // Without hinting, advances are not snapped to a device's pixel grid, so measured and painted
    // widths agree.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

// Metrics are cached per family, size and weight. Underline is not in the key, so an underlined
// font shares the entry of its plain one.
const QFontMetricsF& Metrics(const LayoutFont& f) {
    EnsureReportFonts();
    // A PDF writer is a resolution-independent device that needs no screen.
    // Kept to the end of the process: font objects must not outlive the application's
    // font database in static destructors.
    static QBuffer* sink = nullptr;
    static QPdfWriter* device = nullptr;
    // Created on the first call only. The writer's output goes to an in-memory buffer that is
    // never read.
    if (!device) {
        sink = new QBuffer;
        sink->open(QIODevice::WriteOnly);
        device = new QPdfWriter(sink);
        device->setResolution(static_cast<int>(kMeasureDpi));
    }
    static auto* cache = new std::map<QString, QFontMetricsF>;
    const QString key = QStringLiteral("%1/%2/%3").arg(f.family).arg(f.size).arg(f.bold);
    auto it = cache->find(key);
    if (it == cache->end()) it = cache->emplace(key, QFontMetricsF(ToQFont(f), device)).first;
    return it->second;
}

// CRLF is replaced first, so "a\r\nb" yields one break rather than two.
QString NormaliseBreaks(QString s) {
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

}  // namespace

// Runs its body once per process. Arial falls back to Liberation Sans where Arial is not
// installed.
void EnsureReportFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QList<TableColumn> ParseColumnFormat(const QString& format) {
    QList<TableColumn> cols;
    for (const QString& part : format.split(QLatin1Char('|'))) {
        TableColumn c;
        if (part.contains(QLatin1Char('^')))
            c.align = Align::Center;
        else if (part.contains(QLatin1Char('>')))
            c.align = Align::Right;
        const int tilde = part.indexOf(QLatin1Char('~'));
        if (tilde >= 0) {
            QString w = part.mid(tilde + 1).trimmed();
            if (w.endsWith(QLatin1String("in"))) w.chop(2);
            bool ok = false;
            const double v = w.toDouble(&ok);
            if (ok && v > 0) c.width = v;
        }
        cols << c;
    }
    return cols;
}

// Rows are split at ';' and cells at '|'. One trailing ';' is dropped, so "a|b;c|d;" gives two
// rows and empty text gives none.
QList<QStringList> SplitTableText(const QString& text) {
    QList<QStringList> rows;
    QStringList parts = text.split(QLatin1Char(';'));
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    for (const QString& r : parts) rows << r.split(QLatin1Char('|'));
    return rows;
}

// The document starts with one empty page. The cursor takes marginTop's value at construction, so
// margins changed afterwards take effect from the next page.
PageLayout::PageLayout(QSizeF pageSize) {
    doc_.pageSize = pageSize;
    doc_.pages.append(LayoutPage{});
    y_ = marginTop;
}

// Advances measured in 1200 dpi units are divided back to inches.
double PageLayout::TextWidth(const QString& text, const LayoutFont& f) {
    return Metrics(f).horizontalAdvance(text) / kMeasureDpi;
}

double PageLayout::LineHeight(const LayoutFont& f) {
    return Metrics(f).lineSpacing() / kMeasureDpi;
}

double PageLayout::Ascent(const LayoutFont& f) {
    return Metrics(f).ascent() / kMeasureDpi;
}

// Pictures are taken at 192 px per inch, so a 384 × 192 image is 2 × 1 in.
QSizeF PageLayout::PictureSize(const QImage& image) {
    return QSizeF(image.width() / 192.0, image.height() / 192.0);
}

void PageLayout::newPage() {
    doc_.pages.append(LayoutPage{});
    y_ = marginTop;
}

namespace {

// A run of text placed on a laid line, with x in inches.
struct Piece {
    double x = 0;  // from the line's start
    QString text;
    bool bold = false;
};

struct LaidLine {
    QList<Piece> pieces;
    // Measured to the end of the last word, so trailing spaces do not shift centred or
    // right-aligned lines.
    double width = 0;
};

// Words are runs of non-space characters, runs of spaces, or single tabs.
struct Word {
    QString text;
    bool bold = false;
    enum Kind { Text, Space, Tab } kind = Text;
};

/// Breaks logical lines (already split at line breaks) into lines no wider than `width`
/// (`firstWidth` for the very first). A word wider than a line stands alone on it.
QList<LaidLine> Wrap(const QList<QList<Word>>& logical, const LayoutFont& base, double firstWidth,
                     double width) {
    QList<LaidLine> out;
    auto fontOf = [&base](bool bold) {
        LayoutFont f = base;
        f.bold = f.bold || bold;
        return f;
    };
    for (const QList<Word>& words : logical) {
        LaidLine line;
        double pos = 0;    // advance so far, spaces included
        double inked = 0;  // width up to the end of the last word
        bool hasWord = false;
        // Only the very first laid line of the whole output gets firstWidth; every later line, in
        // any logical line, gets width.
        auto avail = [&] { return out.isEmpty() ? firstWidth : width; };
        // Words of one weight, separated by plain spaces, stay one run: painted as one text
        // they keep the font's own spacing and kerning.
        QString gap;
        bool joinable = false;
        for (const Word& w : words) {
            if (w.kind == Word::Tab) {
                // Moves to the next stop strictly after pos: 0.3 goes to 0.5, and 0.5 goes to 1.0.
                // The epsilon keeps a position exactly on a stop from rounding down to the stop
                // before it.
                pos = (std::floor(pos / kTabStop + 1e-9) + 1) * kTabStop;
                joinable = false;
                continue;
            }
            const double ww = PageLayout::TextWidth(w.text, fontOf(w.bold));
            if (w.kind == Word::Space) {
                // Spaces before anything else on a line, including those carried past a wrap, add
                // no advance, so they never indent the line.
                if (hasWord || pos > 0) pos += ww;
                gap += w.text;
                continue;
            }
            // A line breaks only if it already holds a word, so a word wider than the line stands
            // alone on it and overflows.
            if (hasWord && pos + ww > avail() + 1e-9) {
                line.width = inked;
                out.append(line);
                line = LaidLine{};
                pos = 0;
                inked = 0;
                hasWord = false;
                joinable = false;
            }
            // The pending spaces are copied into the joined run, so it paints exactly as written.
            if (joinable && !line.pieces.isEmpty() && line.pieces.last().bold == w.bold)
                line.pieces.last().text += gap + w.text;
            else
                line.pieces.append(Piece{pos, w.text, w.bold});
            gap.clear();
            joinable = true;
            pos += ww;
            inked = pos;
            hasWord = true;
        }
        // Every logical line yields at least one laid line, so blank lines keep their height.
        line.width = inked;
        out.append(line);
    }
    return out;
}

// For example, "a  b\tc" gives Text "a", Space "  ", Text "b", Tab, Text "c". Every word carries
// the run's weight.
QList<Word> Words(const QString& text, bool bold) {
    QList<Word> words;
    QString cur;
    Word::Kind kind = Word::Text;
    auto flush = [&] {
        if (!cur.isEmpty()) words.append(Word{cur, bold, kind});
        cur.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('\t')) {
            flush();
            words.append(Word{QString(), bold, Word::Tab});
            continue;
        }
        const Word::Kind k = c == QLatin1Char(' ') ? Word::Space : Word::Text;
        if (k != kind) flush();
        kind = k;
        cur += c;
    }
    flush();
    return words;
}

/// Runs split at line breaks into logical lines of words.
QList<QList<Word>> LogicalLines(const QList<TextRun>& runs) {
    // Starts with one line, so a run with no break continues the current line and empty input
    // yields one blank line.
    QList<QList<Word>> lines{QList<Word>()};
    for (const TextRun& r : runs) {
        const QStringList parts = NormaliseBreaks(r.text).split(QLatin1Char('\n'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) lines.append(QList<Word>());
            lines.last().append(Words(parts[i], r.bold));
        }
    }
    return lines;
}

}  // namespace

void PageLayout::paragraph(const QString& text) {
    richParagraph({TextRun{text, false}});
}

void PageLayout::richParagraph(const QList<TextRun>& runs) {
    const double left = marginLeft + indentLeft;
    const double right = doc_.pageSize.width() - marginRight;
    // A pending x_ continues the first line at that position, but only for left alignment. It is
    // cleared in either case, so it applies once.
    const double firstLeft = (x_ >= 0 && align == Align::Left) ? x_ : left;
    x_ = -1;
    const QList<LaidLine> lines =
        Wrap(LogicalLines(runs), font, right - firstLeft, std::max(0.1, right - left));
    const double lh = LineHeight(font);
    const double ascent = Ascent(font);
    for (int i = 0; i < lines.size(); ++i) {
        const LaidLine& line = lines[i];
        // A line that does not fit moves to a new page, unless the cursor is already at the top.
        // This stops an over-tall line from opening empty pages without end.
        if (y_ + lh > doc_.pageSize.height() - marginBottom + 1e-9 && y_ > marginTop + 1e-9)
            newPage();
        const double l = i == 0 ? firstLeft : left;
        double x = l;
        if (align == Align::Center)
            x = l + (right - l - line.width) / 2;
        else if (align == Align::Right)
            x = right - line.width;
        for (const Piece& p : line.pieces) {
            PageOp op;
            op.kind = PageOp::Kind::Text;
            // Positions are baselines: the line's top plus the font's ascent.
            op.at = QPointF(x + p.x, y_ + ascent);
            op.text = p.text;
            op.font = font;
            op.font.bold = font.bold || p.bold;
            page().ops.append(op);
        }
        y_ += lh;
    }
}

// Places text by its top-left corner at absolute inches, without wrapping and without moving the
// cursor.
void PageLayout::textAt(const QString& text, double left, double top) {
    PageOp op;
    op.kind = PageOp::Kind::Text;
    op.at = QPointF(left, top + Ascent(font));
    op.text = text;
    op.font = font;
    page().ops.append(op);
}

// Runs compose; if the result spans pages, it runs compose again from the top of a fresh page.
// compose may run up to three times, so each run must emit the same content and touch nothing that
// undo does not restore.
void PageLayout::keepTogether(const std::function<void()>& compose) {
    struct Mark {
        qsizetype pages, ops;
        double y, x;
        double marginLeft, marginRight, indentLeft;
        Align align;
        LayoutFont font;
    };
    auto mark = [this] {
        return Mark{doc_.pages.size(), page().ops.size(), y_,    x_,  marginLeft,
                    marginRight,       indentLeft,        align, font};
    };
    auto undo = [this](const Mark& m) {
        // Drops any pages the attempt added, then truncates the starting page back to its earlier
        // ops.
        doc_.pages.resize(m.pages);
        doc_.pages.last().ops.resize(m.ops);
        y_ = m.y;
        x_ = m.x;
        marginLeft = m.marginLeft;
        marginRight = m.marginRight;
        indentLeft = m.indentLeft;
        align = m.align;
        font = m.font;
    };
    const Mark start = mark();
    compose();
    // Content that started at the top of a page gains nothing from a retry, so it is kept where it
    // is.
    if (doc_.pages.size() == start.pages || start.y <= marginTop + 1e-9) return;
    undo(start);
    newPage();
    const Mark top = mark();
    compose();
    if (doc_.pages.size() == top.pages) return;
    // Taller than a page: it breaks wherever it starts, so it keeps its first place.
    undo(start);
    compose();
}

// Returns false, adding nothing, when the file cannot be read as an image.
bool PageLayout::picture(const QString& path, double x, double y) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    picture(image, x, y);
    return true;
}

// Placed by its top-left corner at absolute inches, without moving the cursor.
void PageLayout::picture(const QImage& image, double x, double y) {
    PageOp op;
    op.kind = PageOp::Kind::Picture;
    op.at = QPointF(x, y);
    op.image = image;
    op.size = PictureSize(image);
    page().ops.append(op);
}

void PageLayout::table(const QList<TableColumn>& columns, const QStringList& header,
                       const QList<QStringList>& body, bool headerBold, bool headerUnderline,
                       bool borders) {
    if (columns.isEmpty()) return;
    const double x0 = marginLeft + indentLeft;
    double total = 0;
    // The sum of the column widths is the length of the horizontal rules.
    for (const TableColumn& c : columns) total += c.width;

    std::function<void()> pageBegun;  // what a new page repeats at its top
    auto row = [&](const QStringList& cells, const LayoutFont& f) {
        const double lh = LineHeight(f);
        QList<QList<LaidLine>> laid;
        int most = 1;
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = c < cells.size() ? cells[c] : QString();
            // Each cell wraps to its column width less the padding, with at least 0.05 in.
            const double w = std::max(0.05, columns[c].width - 2 * kCellPadX);
            laid << Wrap(LogicalLines({TextRun{text, false}}), f, w, w);
            most = std::max(most, static_cast<int>(laid.last().size()));
        }
        // The tallest cell sets the row height. For example, two lines at 0.15 in. give 2 × 0.15 +
        // 0.04 = 0.34 in.
        const double h = most * lh + 2 * kCellPadY;
        // A row never splits: it moves whole to a new page, where pageBegun first repeats the
        // header row.
        if (y_ + h > doc_.pageSize.height() - marginBottom + 1e-9 && y_ > marginTop + 1e-9) {
            newPage();
            if (pageBegun) pageBegun();
        }
        double x = x0;
        const double ascent = Ascent(f);
        for (int c = 0; c < columns.size(); ++c) {
            const double inner = columns[c].width - 2 * kCellPadX;
            double ly = y_ + kCellPadY;
            for (const LaidLine& line : laid[c]) {
                double lx = x + kCellPadX;
                if (columns[c].align == Align::Center)
                    lx += (inner - line.width) / 2;
                else if (columns[c].align == Align::Right)
                    lx += inner - line.width;
                for (const Piece& p : line.pieces) {
                    PageOp op;
                    op.at = QPointF(lx + p.x, ly + ascent);
                    op.text = p.text;
                    op.font = f;
                    page().ops.append(op);
                }
                ly += lh;
            }
            x += columns[c].width;
        }
        if (borders) {
            auto rule = [this](QLineF l) {
                PageOp op;
                op.kind = PageOp::Kind::Line;
                op.line = l;
                page().ops.append(op);
            };
            // Each row draws its own top and bottom rules. It draws a vertical rule at its left
            // edge and one after every column.
            rule(QLineF(x0, y_, x0 + total, y_));
            rule(QLineF(x0, y_ + h, x0 + total, y_ + h));
            double vx = x0;
            rule(QLineF(vx, y_, vx, y_ + h));
            for (const TableColumn& c : columns) {
                vx += c.width;
                rule(QLineF(vx, y_, vx, y_ + h));
            }
        }
        y_ += h;
    };

    if (!header.isEmpty()) {
        LayoutFont hf = font;
        hf.bold = headerBold;
        hf.underline = headerUnderline;
        row(header, hf);
        // pageBegun captures row and header by reference, so it is only valid during this call.
        // With an empty header nothing repeats.
        if (repeatTableHeader) pageBegun = [&row, &header, hf] { row(header, hf); };
    }
    LayoutFont bf = font;
    // Body rows are always plain, whatever the current font's weight or underline.
    bf.bold = false;
    bf.underline = false;
    for (const QStringList& cells : body) row(cells, bf);
}

// Stored only. The text is split at '|' into left, centre and right sections, "%d" becomes the
// page number, and newlines stack lines. finish stamps it on every page.
void PageLayout::setHeader(const QString& text, const LayoutFont& f) {
    header_ = text;
    headerFont_ = f;
}

void PageLayout::setFooter(const QString& text, const LayoutFont& f) {
    footer_ = text;
    footerFont_ = f;
}

LayoutDocument PageLayout::finish() {
    const double left = marginLeft, right = doc_.pageSize.width() - marginRight;
    for (int n = 0; n < doc_.pages.size(); ++n) {
        for (int which = 0; which < 2; ++which) {
            const QString& text = which == 0 ? header_ : footer_;
            if (text.isEmpty()) continue;
            const LayoutFont& f = which == 0 ? headerFont_ : footerFont_;
            const double lh = LineHeight(f);
            QStringList parts = text.split(QLatin1Char('|'));
            while (parts.size() < 3) parts << QString();
            int most = 0;
            QList<QStringList> lines;
            for (int i = 0; i < 3; ++i) {
                QString part = parts[i];
                part.replace(QLatin1String("%d"), QString::number(n + 1));
                lines << NormaliseBreaks(part).split(QLatin1Char('\n'));
                // Only non-empty sections count toward the block height.
                if (!part.isEmpty()) most = std::max(most, static_cast<int>(lines.last().size()));
            }
            // The header ends just above the top margin, the footer sits in the bottom one.
            const double block = most * lh;
            // Example: a 0.6 in. top margin and two header lines of 0.14 in. give a top of 0.6 −
            // 0.28 − 0.05 = 0.27 in. The footer is centred in the bottom margin, at least 0.05 in.
            // into it.
            double top = which == 0 ? std::max(0.05, marginTop - block - 0.05)
                                    : doc_.pageSize.height() - marginBottom +
                                          std::max(0.05, (marginBottom - block) / 2);
            for (int i = 0; i < 3; ++i) {
                if (parts[i].isEmpty()) continue;
                double y = top;
                for (const QString& line : lines[i]) {
                    const double w = TextWidth(line, f);
                    const double x =
                        i == 0 ? left : (i == 1 ? left + (right - left - w) / 2 : right - w);
                    PageOp op;
                    op.at = QPointF(x, y + Ascent(f));
                    op.text = line;
                    op.font = f;
                    doc_.pages[n].ops.append(op);
                    y += lh;
                }
            }
        }
    }
    // Returns a copy and resets to one empty page with the cursor at the top, so the layout can
    // compose again; the header and footer texts stay set.
    LayoutDocument done = doc_;
    doc_.pages = {LayoutPage{}};
    y_ = marginTop;
    return done;
}

void PaintPage(QPainter& painter, const LayoutPage& page, double dpiX, double dpiY) {
    EnsureReportFonts();
    // Painter state is saved and restored, so the font and pen set here do not leak to the caller.
    painter.save();
    painter.setPen(QPen(Qt::black, kRuleWidth * dpiX));
    for (const PageOp& op : page.ops) {
        switch (op.kind) {
            case PageOp::Kind::Text:
                painter.setFont(ToQFont(op.font));
                // Layout coordinates are in inches and are multiplied by the device's dots per
                // inch.
                painter.drawText(QPointF(op.at.x() * dpiX, op.at.y() * dpiY), op.text);
                break;
            case PageOp::Kind::Picture:
                painter.drawImage(QRectF(op.at.x() * dpiX, op.at.y() * dpiY, op.size.width() * dpiX,
                                         op.size.height() * dpiY),
                                  op.image);
                break;
            case PageOp::Kind::Line:
                painter.drawLine(QLineF(op.line.x1() * dpiX, op.line.y1() * dpiY,
                                        op.line.x2() * dpiX, op.line.y2() * dpiY));
                break;
        }
    }
    painter.restore();
}

void PaintDocument(QPagedPaintDevice& device, const LayoutDocument& doc) {
    QPainter painter(&device);
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The device starts on its first page, so a new page is needed only before each later one.
        if (i > 0) device.newPage();
        PaintPage(painter, doc.pages[i], device.logicalDpiX(), device.logicalDpiY());
    }
}

QImage RenderPage(const LayoutDocument& doc, int index, double dpi) {
    const QSize px(static_cast<int>(std::lround(doc.pageSize.width() * dpi)),
                   static_cast<int>(std::lround(doc.pageSize.height() * dpi)));
    QImage image(px, QImage::Format_RGB32);
    // Dots per metre are dpi divided by 0.0254 m, so 96 dpi gives 3780.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    // An out-of-range index yields a blank white page.
    if (index < 0 || index >= doc.pages.size()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintPage(painter, doc.pages[index], dpi, dpi);
    return image;
}

QString WritePdf(const LayoutDocument& doc, const QString& path, const QString& title) {
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
    // unchanged. An empty return means success; otherwise the file's error text is returned.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // Scoped so the writer is destroyed, finishing the PDF, before the file is committed.
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Corvane Pillarix"));
        writer.setPageSize(QPageSize(doc.pageSize, QPageSize::Inch));
        // Margins are zero because every operation is already placed in page inches, margins
        // included.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        PaintDocument(writer, doc);
    }
    if (!file.commit()) return file.errorString();
    return QString();
}

}  // namespace plx
