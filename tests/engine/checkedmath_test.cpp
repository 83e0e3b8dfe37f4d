// Whole powers without the C library's pow must still be what the checks always got, bit for
// bit (a cell rounded at a half tips on the last bit): a square is the rounded product, as
// compilers make pow(x, 2); a cube and a fourth power are the library's pow.
#include "engine/checkedmath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

using namespace plx;

namespace {
// Through a pointer the compiler cannot see through: it would make pow(x, 2) a product itself.
double (*volatile libraryPow)(double, double) = ::pow;

double Expected(double x, int n) {
    return n == 2 ? x * x : libraryPow(x, n);
}
}  // namespace

TEST(CheckedMath, WholePowersAreTheProductOrTheLibrarysPow) {
    std::mt19937_64 rng(20261213);
    struct Range {
        double lo, hi;  // of log10(|x|)
    };
    // Lengths, depths, slendernesses and stresses, then far out where the quick way hands over.
    const Range ranges[] = {{-3, 7}, {-120, 120}, {-300, 300}};
    for (const Range& r : ranges) {
        std::uniform_real_distribution<double> exponent(r.lo, r.hi);
        for (int i = 0; i < 400000; ++i) {
            double x = std::pow(10.0, exponent(rng));
            if (i % 2) x = -x;
            if (i % 7 == 0) x = std::round(x * 8) / 8;  // eighths of an inch
            for (int n : {2, 3, 4})
                ASSERT_EQ(std::bit_cast<std::uint64_t>(cm::IntPow(x, n)),
                          std::bit_cast<std::uint64_t>(Expected(x, n)))
                    << x << "^" << n;
        }
    }
    const double inf = HUGE_VAL;
    for (double x : {0.0, -0.0, 1.0, 0x1p-520, 0x1p400, inf, -inf, std::nan("")})
        for (int n : {2, 3, 4})
            EXPECT_EQ(std::bit_cast<std::uint64_t>(cm::IntPow(x, n)),
                      std::bit_cast<std::uint64_t>(Expected(x, n)))
                << x << "^" << n;
}
