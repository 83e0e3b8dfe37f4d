// A heavier load, a stronger wind or a taller member never turns a failed row into a passed
// one: over random columns, studs and headers each row's verdict is followed while one of the
// three grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "checkadapter.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "designfixture.h"
#include "engine/checktable.h"
#include "engine/headercheck.h"
#include "engine/membercheck.h"

using namespace plx;

namespace {

// One product's catalogue values: stiffnesses E and G, allowable bending, compression and shear
// stresses, a size factor, and the plank-wise bending and shear. Random copies each field into the
// design's product and passes the orientation on as text.
struct Product {
    const char* name;
    double E, G, Fb, Fc, Fv, sizeFactor, plankFb, plankFv;
    const char* orientation;
};

// Values of the kind the catalogue holds: LVL and PSL edge-wise, an LSL plank-wise.
const Product kProducts[] = {
    {"2.0E LVL", 2.0e6, 125000, 2900, 3200, 285, 0.136, 2600, 190, "EDGE"},
    {"1.9E LVL", 1.9e6, 118750, 2600, 2510, 285, 0.136, 2800, 190, "EDGE"},
    {"2.2E PSL", 2.2e6, 137500, 2900, 2900, 290, 0.111, 2900, 190, "EDGE"},
    {"1.55E LSL", 1.55e6, 96875, 2325, 2170, 310, 0.092, 2500, 150, "PLANK"},
};

// Member sizes are drawn only from these lists, so every random member has a width, a depth and a
// duration factor of the kind the checks normally see.
const double kWidths[] = {1.5, 1.75, 3.5};
const double kDepths[] = {3.5, 5.5, 7.25, 9.25, 11.25, 11.875, 14};
// The same six duration factors that a design file accepts on reading.
const double kFactors[] = {0.9, 1.0, 1.15, 1.25, 1.33, 1.6};

// Keeps the state and the scratch values the checks write together. Copying a Design copies both,
// so each growth in the test starts from identical values.
struct Design {
    DesignState s;
    CheckWorking work;
};

// Every draw comes from the one generator that is passed in, in a fixed order. A fixed seed
// therefore rebuilds the same sequence of designs on every run.
Design Random(std::mt19937& rng) {
    auto pick = [&rng](auto& array) {
        // The upper bound of uniform_int_distribution is inclusive, so size - 1 keeps the index
        // inside the array.
        std::uniform_int_distribution<size_t> d(0, std::size(array) - 1);
        return array[d(rng)];
    };
    auto between = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    Design d;
    DesignState& s = d.s;
    plxtest::SampleConstants(s);
    s.ColumnDeflectionLimit = 240;
    s.HeaderDeflectionLimit = 240;
    s.HeaderDeflectionStatic = 0.75;
    // Draw 0 of 0..3 picks UBC, so about one design in four uses UBC and the rest use IBC.
    s.BuildingCode = CodeChoice::Of(
        std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? CodeKind::Ubc : CodeKind::Ibc);
    s.BendingDurationFactor = pick(kFactors);
    s.CompressionDurationFactor = pick(kFactors);

    // The range 0..3 matches the four entries of kProducts.
    const Product& p = kProducts[std::uniform_int_distribution<int>(0, 3)(rng)];
    s.product.ProductType = QString::fromLatin1(p.name);
    s.product.ModElas = p.E;
    s.product.ShearModElas = p.G;
    s.product.FlexStress = p.Fb;
    s.product.CompPar = p.Fc;
    s.product.HorizShr = p.Fv;
    s.product.SizeFact = p.sizeFactor;
    s.product.PlankFlexStress = p.plankFb;
    s.product.PlankHorizShr = p.plankFv;
    // The plank size factor reuses the edge-wise sizeFactor, because Product holds only one size
    // factor.
    s.product.PlankSizeFact = p.sizeFactor;
    s.product.Orientation = QString::fromLatin1(p.orientation);

    MemberData& m = s.member;
    // Columns, studs and headers are equally likely.
    const int kind = std::uniform_int_distribution<int>(0, 2)(rng);
    m.MemberType = kind == 0   ? MemberKind::Column
                   : kind == 1 ? MemberKind::Stud
                               : MemberKind::Header;
    m.Width = pick(kWidths);
    m.Depth = pick(kDepths);
    m.Plies = static_cast<qint16>(std::uniform_int_distribution<int>(1, 4)(rng));
    if (m.MemberType == MemberKind::Header) {
        // Rounds to half a foot. For example, a draw of 7.3 becomes 14.6, rounds to 15, and gives
        // 7.5.
        m.Height = m.Span = std::round(between(2, 16) * 2) / 2;
        m.AxialLoad = m.VerticalLoad = std::round(between(50, 2500));
        m.TributaryWidth = std::round(between(1, 8));
    } else {
        // Columns and studs are taller and carry far heavier axial loads than headers.
        m.Height = m.Span = std::round(between(8, 30) * 2) / 2;
        m.AxialLoad = m.VerticalLoad = std::round(between(500, 40000));
        // A stud's tributary width is 16 inches written in feet (1.333...). A column takes a whole
        // number of feet from 1 to 6.
        m.TributaryWidth = m.MemberType == MemberKind::Stud ? 16.0 / 12 : std::round(between(1, 6));
        // std::min keeps the unbraced length across the width at or below the member's height.
        s.UnbracedLengthWidth =
            std::min(m.Height, m.MemberType == MemberKind::Stud ? between(0.5, 4) : between(1, 8));
        // Along the depth the member is unbraced over its full height. The "height" growth keeps
        // these two values equal.
        s.UnbracedLengthDepth = m.Height;
    }
    // Wind is rounded to tenths. Deflection pressure is 0.7 of it (20 psf gives 14), and the line
    // load is psf times tributary width.
    s.WindLoad = std::round(between(5, 60) * 10) / 10;
    s.DeflectionPressure = s.WindLoad * 0.7;
    s.WindLoadPLF = s.WindLoad * m.TributaryWidth;
    return d;
}

// Takes the Design by value, so whatever the check writes into the state or the working values
// never reaches the caller's copy.
std::vector<bool> Verdicts(Design d) {
    CheckTable table;
    RecordingMessages msg;
    if (d.s.member.MemberType == MemberKind::Header)
        CheckHeader(d.s, d.work, table, msg);
    else
        CheckMember(d.s, d.work, table, msg, true);
    std::vector<bool> v;
    // A row counts as passed only if cell 4 reads exactly "Passed". QList::value returns an empty
    // string for a missing cell, so a short row counts as not passed.
    for (const CheckRow& r : table.rows()) v.push_back(r.cells.value(4) == "Passed");
    return v;
}

}  // namespace

TEST(Monotone, NoFailedRowPassesUnderAHeavierLoadAStrongerWindOrATallerMember) {
    struct Growth {
        const char* name;
        std::function<void(DesignState&, int step)> apply;
    } growths[] = {
        {"load",
         [](DesignState& s, int) {
             // Each step adds 15 %. After 24 steps the load is about 28.6 times its start
             // (1.15^24).
             s.member.AxialLoad = s.member.VerticalLoad = s.member.AxialLoad * 1.15;
         }},
        {"wind",
         [](DesignState& s, int) {
             // Rounds to tenths and then adds 0.1, so each step is a strict rise. For example, 5.0
             // becomes 5.75, rounds to 5.8, then becomes 5.9.
             s.WindLoad = std::round(s.WindLoad * 1.15 * 10) / 10 + 0.1;
             // Recomputes the derived wind values the same way Random does, so the three stay
             // consistent as the wind grows.
             s.DeflectionPressure = s.WindLoad * 0.7;
             s.WindLoadPLF = s.WindLoad * s.member.TributaryWidth;
         }},
        {"height",
         [](DesignState& s, int) {
             // Height and span grow half a foot per step, 12 ft over 24 steps. The unbraced length
             // across the width is left alone, so it stays at or below the height.
             s.member.Height = s.member.Span = s.member.Height + 0.5;
             s.UnbracedLengthDepth = s.member.Height;
         }},
    };
    // A fixed seed makes any failing design repeat with the same index.
    std::mt19937 rng(20261213);
    for (int i = 0; i < 600; ++i) {
        // Each of the three growths starts from its own copy of this design.
        const Design start = Random(rng);
        for (const Growth& g : growths) {
            Design d = start;
            std::vector<bool> before = Verdicts(d);
            for (int step = 1; step <= 24; ++step) {
                g.apply(d.s, step);
                const std::vector<bool> now = Verdicts(d);
                // Rows are compared by index, so a change in the number of rows stops this test
                // before any comparison.
                ASSERT_EQ(now.size(), before.size());
                // Only a failed-to-passed change is an error. A row that passed may fail or keep
                // passing.
                for (size_t r = 0; r < now.size(); ++r)
                    EXPECT_FALSE(!before[r] && now[r])
                        << "design " << i << ": row " << r << " passes again as the " << g.name
                        << " grows (step " << step << ", "
                        << MemberTypeWord(d.s.member.MemberType).toStdString() << " "
                        << d.s.member.Plies << " x " << d.s.member.Width << " x "
                        << d.s.member.Depth << ", " << d.s.product.ProductType.toStdString() << ")";
                // Each step is compared with the step just before it, not with the start.
                before = now;
            }
        }
    }
}
