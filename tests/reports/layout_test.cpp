// Where the report puts things: the diagram's values measured against the dimension lines of
// the pictures' own drawings, and sections kept together across page breaks.
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

#include "reports/reportfixture.h"

using namespace plx;
using plxtest::ReportTest;

namespace {

/// What a picture's SVG source draws that the labels must respect, in the picture's pixels.
struct Drawing {
    QList<QLineF> dimensions;  // from arrowhead tip to arrowhead tip
    QList<QLineF> strokes;     // every dimension and extension line as drawn
    QList<QRectF> loads;       // the red load arrows and their letters
};

QPointF Translation(const QString& transform) {
    static const QRegularExpression re(
        QStringLiteral("translate\\(\\s*([-\\d.]+)[\\s,]+([-\\d.]+)\\s*\\)"));
    const auto m = re.match(transform);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF();
}

Drawing ReadDrawing(const QString& svg) {
    QFile f(QStringLiteral(PLX_SOURCE_DIR "/data/pictures/") + svg);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << svg.toStdString();
    QXmlStreamReader xml(&f);
    const QString dimension = QStringLiteral("#2f4a66"), load = QStringLiteral("#9b1c1c");
    QStringList strokes;  // the stroke each open group passes on
    QList<QPointF> tips;
    bool inDefs = false;
    Drawing d;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isEndElement()) {
            if (name == QLatin1String("g") && !inDefs) strokes.removeLast();
            if (name == QLatin1String("defs")) inDefs = false;
            continue;
        }
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        auto num = [&a](const char* n) { return a.value(QLatin1String(n)).toDouble(); };
        if (name == QLatin1String("defs")) inDefs = true;
        if (inDefs) continue;
        if (name == QLatin1String("g")) {
            const QString own = a.value(QLatin1String("stroke")).toString();
            strokes << (own.isEmpty() && !strokes.isEmpty() ? strokes.last() : own);
        } else if (name == QLatin1String("line")) {
            QString stroke = a.value(QLatin1String("stroke")).toString();
            if (stroke.isEmpty() && !strokes.isEmpty()) stroke = strokes.last();
            const QLineF l(num("x1"), num("y1"), num("x2"), num("y2"));
            if (stroke == dimension) d.strokes << l;
            if (stroke == load)
                d.loads << QRectF(l.p1(), l.p2()).normalized().adjusted(-2, -2, 2, 2);
        } else if (name == QLatin1String("text") && a.value(QLatin1String("fill")) == load) {
            const double size = num("font-size");
            d.loads << QRectF(num("x"), num("y") - 0.75 * size, 0.7 * size, 0.95 * size);
        } else if (name == QLatin1String("use")) {
            const QString ref = a.value(QLatin1String("xlink:href")).toString();
            const QPointF at = Translation(a.value(QLatin1String("transform")).toString());
            if (ref == QLatin1String("#dim-head")) tips << at;
            // The member pictures' load arrowheads and gravity arrows (tip at the point).
            if (ref == QLatin1String("#load-head"))
                d.loads << QRectF(at - QPointF(9, 18), QSizeF(18, 18));
            if (ref == QLatin1String("#down"))
                d.loads << QRectF(at - QPointF(7, 50), QSizeF(14, 50));
        }
    }
    EXPECT_FALSE(xml.hasError()) << svg.toStdString();
    // Two arrowheads level or plumb with each other close one dimension.
    for (int i = 0; i < tips.size(); ++i)
        for (int j = i + 1; j < tips.size(); ++j)
            if (tips[i].x() == tips[j].x() || tips[i].y() == tips[j].y())
                d.dimensions << QLineF(tips[i], tips[j]);
    return d;
}

bool Crosses(const QRectF& box, const QLineF& l) {
    // Lines of the drawings are level or plumb: a thin rectangle stands for them.
    return box.intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(-0.6, -0.6, 0.6, 0.6));
}

double Distance(const QRectF& box, const QLineF& l) {
    const QRectF r = QRectF(l.p1(), l.p2()).normalized();
    const double dx = std::max({0.0, r.left() - box.right(), box.left() - r.right()});
    const double dy = std::max({0.0, r.top() - box.bottom(), box.top() - r.bottom()});
    return std::hypot(dx, dy);
}

/// The text op of the first page that reads `text`, as a box in the pixels of a picture
/// drawn at `origin` (inches).
QRectF LabelBox(const Report& rep, const QString& text, QPointF origin) {
    for (const PageOp& op : rep.document.pages[0].ops) {
        if (op.kind != PageOp::Kind::Text || op.text != text) continue;
        const double top = op.at.y() - PageLayout::Ascent(op.font);
        const QRectF inches(op.at.x(), top, PageLayout::TextWidth(op.text, op.font),
                            PageLayout::LineHeight(op.font));
        return QRectF((inches.topLeft() - origin) * 192, inches.size() * 192);
    }
    ADD_FAILURE() << "no label " << text.toStdString();
    return {};
}

}  // namespace

TEST_F(ReportTest, DiagramValuesSitOnTheirDimensionLines) {
    const QPointF memberAt(3, 1.75), sectionAt(5.5, 1.75);
    // Short and long values: a long one must not run into the drawing either.
    const QList<QStringList> values = {
        {"6000 lbs", "20'", "4'", "9.25\"", "5.25\""},
        {"123456 lbs", "29' 11 15/16\"", "10' 11 15/16\"", "11.875\"", "10.5\""}};
    for (const MemberKind kind : {MemberKind::Column, MemberKind::Stud, MemberKind::Header}) {
        for (const QString orientation : {"EDGE", "PLANK"}) {
            for (const QStringList& v : values) {
                const bool header = kind == MemberKind::Header;
                SCOPED_TRACE(MemberTypeWord(kind).toStdString() + " " + orientation.toStdString() +
                             " " + v[0].toStdString());
                s.member.MemberType = kind;
                s.product.Orientation = orientation;
                t.lblAxialLoad = v[0];
                t.lblColHeight = v[1];
                t.lblTribWidth = v[2];
                t.lblColDepth = v[3];
                t.lblColWidth = v[4];
                const Report rep = compose();
                ASSERT_TRUE(rep.missing.isEmpty()) << rep.missing.join(';').toStdString();

                const Drawing member = ReadDrawing(MemberTypeWord(kind).toLower() + ".svg");
                const Drawing section =
                    ReadDrawing(QString(header ? "header-orientation-" : "orientation-") +
                                orientation.toLower() + ".svg");
                ASSERT_EQ(member.dimensions.size(), 2);
                ASSERT_EQ(section.dimensions.size(), 2);
                auto plumb = [](const Drawing& d) {
                    return d.dimensions[0].dx() == 0 ? d.dimensions[0] : d.dimensions[1];
                };
                auto level = [](const Drawing& d) {
                    return d.dimensions[0].dy() == 0 ? d.dimensions[0] : d.dimensions[1];
                };
                // Which dimension each value measures: a header's height is its opening,
                // measured level; the section's depth is upright in every orientation.
                struct Measure {
                    QString text;
                    const Drawing& drawing;
                    QLineF line;
                    QPointF origin;
                };
                const QList<Measure> measures = {
                    {v[1], member, header ? level(member) : plumb(member), memberAt},
                    {v[2], member, header ? plumb(member) : level(member), memberAt},
                    {v[3], section, plumb(section), sectionAt},
                    {v[4], section, level(section), sectionAt}};
                QList<QRectF> boxes;  // on the page, in inches
                for (const Measure& m : measures) {
                    SCOPED_TRACE(m.text.toStdString());
                    const QRectF box = LabelBox(rep, m.text, m.origin);
                    boxes << QRectF(box.topLeft() / 192 + m.origin, box.size() / 192);
                    // Along its line: in a gap of it, or beside its middle half ...
                    const QPointF c = box.center();
                    const bool inGap = Distance(box, m.line) == 0;
                    const double reach = inGap ? 0.5 : 0.25;
                    if (m.line.dx() == 0)
                        EXPECT_LT(std::abs(c.y() - m.line.center().y()),
                                  std::abs(m.line.dy()) * reach);
                    else
                        EXPECT_LT(std::abs(c.x() - m.line.center().x()),
                                  std::abs(m.line.dx()) * reach);
                    // ... no farther from it than 1/16 inch ...
                    EXPECT_LE(Distance(box, m.line), 12);
                    // ... and crossing nothing drawn.
                    for (const Drawing* d : {&member, &section}) {
                        const QPointF shift = (d == &member ? memberAt : sectionAt) - m.origin;
                        for (const QLineF& l : d->strokes)
                            EXPECT_FALSE(Crosses(box, l.translated(shift * 192)))
                                << "crosses " << l.x1() << "," << l.y1() << " " << l.x2() << ","
                                << l.y2();
                    }
                }
                // The load sits beside its arrow or letter, clear of every load mark.
                const QRectF load = LabelBox(rep, v[0], memberAt);
                boxes << QRectF(load.topLeft() / 192 + memberAt, load.size() / 192);
                double nearest = 1e9;
                for (const QRectF& mark : member.loads) {
                    EXPECT_FALSE(load.intersects(mark));
                    nearest = std::min(nearest,
                                       Distance(load, QLineF(mark.topLeft(), mark.bottomRight())));
                }
                EXPECT_LE(nearest, 12);
                // No value runs into another.
                for (int i = 0; i < boxes.size(); ++i)
                    for (int j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
            }
        }
    }
}

TEST(PageLayoutTest, KeepTogetherMovesABlockThatWouldBreakAndFitsOnOnePage) {
    plxtest::App();
    auto lines = [](PageLayout& page, int n) {
        for (int i = 0; i < n; ++i) page.paragraph(QStringLiteral("line %1").arg(i));
    };
    auto pageOf = [](const LayoutDocument& doc, const QString& text) {
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const PageOp& op : doc.pages[p].ops)
                if (op.text == text) return p;
        return -1;
    };
    const struct {
        const char* name;
        double startY;  // where the block starts on the first page
        int blockLines;
        int firstPage, lastPage;  // of the block's first and last line (at least)
    } cases[] = {
        {"fits where it is", 1, 5, 0, 0},
        {"would break: goes whole to the next page", 10, 5, 1, 1},
        {"taller than a page: stays where it started", 10, 200, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageLayout page;
        page.setCurrentY(c.startY);
        page.keepTogether([&] {
            page.paragraph(QStringLiteral("HEADING"));
            lines(page, c.blockLines);
        });
        page.paragraph(QStringLiteral("after"));
        const LayoutDocument doc = page.finish();
        EXPECT_EQ(pageOf(doc, "HEADING"), c.firstPage);
        const int last = pageOf(doc, QStringLiteral("line %1").arg(c.blockLines - 1));
        if (c.firstPage == c.lastPage)
            EXPECT_EQ(last, c.lastPage);
        else
            EXPECT_GE(last, c.lastPage);
        int headings = 0;
        for (const LayoutPage& p : doc.pages)
            for (const PageOp& op : p.ops) headings += op.text == QLatin1String("HEADING");
        EXPECT_EQ(headings, 1);
    }
}

TEST_F(ReportTest, HeadingsKeepTheirFirstLinesAndBuildingCodeStaysOnOnePage) {
    // More check rows push the later sections down a little at a time, so that every one of
    // them meets the page's end somewhere in the sweep.
    const QStringList bands = {"Corvane Pillarix 1.0.0", "Printed on 03/04/2026 03:07 PM",
                               "Corvane Pillarix is a trademark of Corvane. All rights reserved."};
    int moved = 0;
    for (int extra = 0; extra < 45; ++extra) {
        SCOPED_TRACE(extra);
        if (extra > 0)
            checks.appendRow(QStringLiteral("|Row %1|~|1|~|2|~|50%|~|Passed|").arg(extra));
        const Report rep = compose();
        // The body's text in reading order, with its page.
        struct Piece {
            int page;
            const PageOp* op;
        };
        QList<Piece> body;
        for (int p = 0; p < rep.document.pages.size(); ++p)
            for (const PageOp& op : rep.document.pages[p].ops)
                if (op.kind == PageOp::Kind::Text && !bands.contains(op.text) &&
                    !op.text.startsWith(QLatin1String("Page ")))
                    body << Piece{p, &op};
        int buildingCode = -1, lastLibrary = -1;
        for (int i = 0; i < body.size(); ++i) {
            const PageOp& op = *body[i].op;
            const bool heading = op.font.bold && op.font.underline && op.font.size == 9;
            if (heading) {
                ASSERT_LT(i + 1, body.size());
                EXPECT_EQ(body[i + 1].page, body[i].page) << op.text.toStdString();
            }
            if (op.text == QLatin1String("BUILDING CODE:")) buildingCode = body[i].page;
            if (op.text == QLatin1String("2005 NDS FOR WOOD CONSTRUCTION"))
                lastLibrary = body[i].page;
        }
        ASSERT_GE(buildingCode, 0);
        EXPECT_EQ(lastLibrary, buildingCode);
        moved += buildingCode;
    }
    EXPECT_GT(moved, 0);  // the sweep did push BUILDING CODE over a page's end
}
