/*
 * Checks the tangent as text, from joining slope and intercept to whole tangents of known curves.
 * The place of contact comes as an exact number, as an enclosed zero from proven_search or as a
 * point from analyse_curve, and the last two must be precise enough for ten-digit texts. The
 * remaining tests cover vertical tangents and places that have none.
 */
#include "analysis/tangent.h"

#include <gtest/gtest.h>

#include <string>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

Enclosure square(const Enclosure& x) {
    return x ^ 2.0;
}

// A zero slope drops the x term and a zero intercept drops the constant; if both are zero, "0"
// remains. A negative intercept brings its own sign, so no plus is written before it.
TEST(TangentLineText, WritesTheLineAsItCanBeTyped) {
    EXPECT_EQ(tangent_line_text("2", "-1"), "2*x-1");
    EXPECT_EQ(tangent_line_text("-3", "0"), "-3*x");
    EXPECT_EQ(tangent_line_text("0", "2"), "2");
    EXPECT_EQ(tangent_line_text("0", "-0.5"), "-0.5");
    EXPECT_EQ(tangent_line_text("0", "0"), "0");
    EXPECT_EQ(tangent_line_text("1.5e-07", "2.5e+20"), "1.5e-07*x+2.5e+20");
}

TEST(Tangent, ToTheSquareAtOneGivenExactly) {
    // Equal lower and upper ends stand for an exact x = 1: m = 2*1 = 2 and b = 1 - 2*1 = -1.
    const Tangent t = tangent_at(square, Dyadic(1.0), Dyadic(1.0), "1.0000000000");
    EXPECT_EQ(t.kind, Tangent::Kind::Line);
    EXPECT_EQ(t.slope, "2");
    EXPECT_EQ(t.intercept, "-1");
    EXPECT_EQ(t.line, "2*x-1");
}

// The zero of x^2 - 2 is known only as an enclosure; narrowed by it, m = 2*sqrt(2) and b = -2.
TEST(Tangent, AtAnEnclosedZeroNarrowedUntilItsTextsAreCertain) {
    const EnclosureFunction d = [](const Enclosure& x) { return (x ^ 2.0) - 2.0; };
    const ProvenSearchResult zeros = proven_search(d, 0.3, 10, {});
    ASSERT_EQ(zeros.rows.size(), 1u);
    // A reference into zeros.rows, so zeros must outlive z.
    const ProvenZero& z = zeros.rows[0];
    // d, the function whose zero is x, is passed along so that the enclosure can be narrowed.
    const Tangent t = tangent_at(square, z.lo, z.hi, z.x_text, &d);
    EXPECT_EQ(t.line, "2.828427125*x-2");
}

TEST(Tangent, AtAnExtremumIsFlat) {
    const EnclosureFunction cubic = [](const Enclosure& x) { return (x ^ 3.0) - 3.0 * x; };
    const EnclosureFunction bell = [](const Enclosure& x) { return exp(-(x ^ 2.0)); };
    struct Case {
        const EnclosureFunction& f;
        double x_min;
        double x_max;
        const char* line;
    };
    // Each range isolates one extremum: -10..0 holds the maximum at -1 with value 2, 0.3..10 the
    // minimum at 1 with value -2, and -0.5..0.5 leaves out the bell's inflections near -+0.707.
    const Case cases[] = {{cubic, -10, 0, "2"}, {cubic, 0.3, 10, "-2"}, {bell, -0.5, 0.5, "1"}};
    for (const Case& c : cases) {
        const CurveAnalysis a = analyse_curve(c.f, c.x_min, c.x_max, {});
        ASSERT_EQ(a.points.size(), 1u);
        const Tangent t = tangent_at_point(c.f, a.points[0]);
        EXPECT_EQ(t.slope, "0");
        EXPECT_EQ(t.line, c.line);
    }
}

TEST(Tangent, AtAWendepunkt) {
    const EnclosureFunction cubic = [](const Enclosure& x) { return (x ^ 3.0) - 3.0 * x; };
    const EnclosureFunction sine = [](const Enclosure& x) { return sin(x); };
    // Between -0.5 and 0.7 only the inflection at 0 is left, where the slope is -3.
    const CurveAnalysis c = analyse_curve(cubic, -0.5, 0.7, {});
    ASSERT_EQ(c.points.size(), 1u);
    EXPECT_EQ(tangent_at_point(cubic, c.points[0]).line, "-3*x");
    const CurveAnalysis s = analyse_curve(sine, 2, 4, {});
    ASSERT_EQ(s.points.size(), 1u);
    // At pi the slope is cos(pi) = -1 and b = pi; the factor 1 is written out.
    EXPECT_EQ(tangent_at_point(sine, s.points[0]).line, "-1*x+3.141592654");
    // 1/(1+x^2) at -1/sqrt(3): m = 9/(8*sqrt(3)), b = 9/8
    const EnclosureFunction witch = [](const Enclosure& x) { return 1.0 / ((x ^ 2.0) + 1.0); };
    // Stopping at -0.1 keeps the maximum at 0 out of the list.
    const CurveAnalysis w = analyse_curve(witch, -1, -0.1, {});
    ASSERT_EQ(w.points.size(), 1u);
    EXPECT_EQ(tangent_at_point(witch, w.points[0]).line, "0.6495190528*x+1.125");
}

// The slope of cbrt(x) is 1/(3*cbrt(x)^2), which grows to plus infinity on both sides of 0. The
// point is tried both as the analysis found it and as an exact 0.
TEST(Tangent, VerticalWhereTheSlopeGrowsWithoutBoundToOneSign) {
    const EnclosureFunction root = [](const Enclosure& x) { return cbrt(x); };
    const CurveAnalysis a = analyse_curve(root, -1, 2, {});
    ASSERT_EQ(a.points.size(), 1u);
    const Tangent t = tangent_at_point(root, a.points[0]);
    EXPECT_EQ(t.kind, Tangent::Kind::Vertical);
    EXPECT_EQ(t.message, "Die Tangente ist senkrecht bei x = 0.0000000000");
    EXPECT_EQ(tangent_at(root, Dyadic(0.0), Dyadic(0.0), "0").kind, Tangent::Kind::Vertical);
}

TEST(Tangent, NoneAtAKinkACuspADomainEdgeOrAPole) {
    const EnclosureFunction kink = [](const Enclosure& x) { return abs(3.0 * x - 1.0); };
    const CurveAnalysis a = analyse_curve(kink, -10, 10, {});
    ASSERT_EQ(a.points.size(), 1u);
    EXPECT_EQ(tangent_at_point(kink, a.points[0]).kind, Tangent::Kind::None);
    const EnclosureFunction corner = [](const Enclosure& x) { return abs(x); };
    const CurveAnalysis c = analyse_curve(corner, -2, 2, {});
    ASSERT_EQ(c.points.size(), 1u);
    EXPECT_EQ(tangent_at_point(corner, c.points[0]).kind, Tangent::Kind::None);
    const EnclosureFunction cusp = [](const Enclosure& x) { return sqrt(abs(x)); };
    const EnclosureFunction edge = [](const Enclosure& x) { return sqrt(x); };
    const EnclosureFunction pole = [](const Enclosure& x) { return 1.0 / x; };
    // At 0 abs(x) jumps from slope -1 to 1, the cusp's slopes run to opposite infinities, sqrt(x)
    // has values on one side only, and 1/x has no value. An unbounded slope alone is thus not
    // enough for a vertical tangent.
    for (const EnclosureFunction* f : {&corner, &cusp, &edge, &pole}) {
        EXPECT_EQ(tangent_at(*f, Dyadic(0.0), Dyadic(0.0), "0").kind, Tangent::Kind::None);
    }
}

}  // namespace
}  // namespace schnittpunkt
