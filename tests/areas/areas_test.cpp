#include "areas/areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace schnittpunkt {
namespace {

struct Row {
    std::string from;
    std::string to;
    std::string area;
};

std::vector<Row> rows_of(const AreaList& list) {
    std::vector<Row> rows;
    for (const AreaRow& row : list.rows)
        rows.push_back({row.from_text, row.to_text, row.area_text});
    return rows;
}

bool operator==(const Row& a, const Row& b) {
    return a.from == b.from && a.to == b.to && a.area == b.area;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.from << " | " << row.to << " | " << row.area;
}

struct AreaCase {
    const char* f1;
    const char* f2;
    double x_min;
    double x_max;
    std::vector<Row> rows;
    const char* sum;
};

// Closed forms: 2/3; sqrt(pi)*erf(3) = 1.77241469652; 1 - cos(pi) less the double's
// shortfall, 2 to ten digits; steps of height 1/2 and 3/2; x^2 against 2: (4*sqrt(2) - 4)/3 on
// each side of 8*sqrt(2)/3, 16*sqrt(2)/3 - 8/3 in all.
const AreaCase kCases[] = {
    {"sqrt(x)", "", 0, 1, {{"0.0000000000", "1.0000000000", "0.6666666667"}}, "0.6666666667"},
    {"exp(-x^2)", "", -3, 3, {{"-3.0000000000", "3.0000000000", "1.772414697"}}, "1.772414697"},
    {"sin(x)", "", 0, 3.141592653589793, {{"0.0000000000", "3.1415926536", "2"}}, "2"},
    {"floor(x)-0.5", "", -2, 2, {{"-2.0000000000", "2.0000000000", "5"}}, "5"},
    {"x^2",
     "2",
     -2,
     2,
     {{"-2.0000000000", "-1.4142135624", "0.5522847498"},
      {"-1.4142135624", "1.4142135624", "3.771236166"},
      {"1.4142135624", "2.0000000000", "0.5522847498"}},
     "4.875805666"},
    {"x^2", "x^2", -1, 1, {{"-1.0000000000", "1.0000000000", "0"}}, "0"},
    // (2/3)*2.5^1.5 on each side of the kink, where the enclosure of abs dips below 0.
    {"sqrt(abs(x-2.5))",
     "",
     0,
     5,
     {{"0.0000000000", "2.5000000000", "2.635231383"},
      {"2.5000000000", "5.0000000000", "2.635231383"}},
     "5.270462767"},
};

TEST(Areas, ClosedForms) {
    for (const AreaCase& c : kCases) {
        const AreaList list = areas_between(c.f1, c.f2, c.x_min, c.x_max, {});
        EXPECT_EQ(rows_of(list), c.rows) << c.f1 << " / " << c.f2;
        EXPECT_EQ(list.sum_text, c.sum) << c.f1 << " / " << c.f2;
        EXPECT_TRUE(list.notes.empty() || !list.notes.front().incomplete) << c.f1;
    }
}

TEST(Areas, TheParabolaAndTheLineEncloseNineHalves) {
    const AreaList list = areas_between("x+1", "6*x-x^2-3", 0, 5, {});
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[1].from_text, "1.0000000000");
    EXPECT_EQ(list.rows[1].to_text, "4.0000000000");
    EXPECT_EQ(list.rows[1].area_text, "4.5");
}

TEST(Areas, APoleInsideARegionRefusesThatRowAndTheSum) {
    const AreaList list = areas_between("1/x", "", -1, 1, {});
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].kind, AreaRow::Kind::Refused);
    EXPECT_EQ(list.rows[0].area_text,
              "Fl\xE4"
              "che nicht bestimmbar: Polstelle oder Definitionsl\xFC"
              "cke bei x = "
              "0.0000000000");
    EXPECT_EQ(list.sum_text, "nicht bestimmbar");
}

TEST(Areas, OtherRowsStayBesideARefusedOne) {
    // Zeros at -1 and 1; the pole at 0 lies in the middle region only.
    const AreaList list = areas_between("x^2-1", "", -2, 2, {});
    ASSERT_EQ(list.rows.size(), 3u);
    const AreaList with_pole = areas_between("(x^2-1)/x", "", -2, 2, {});
    ASSERT_GE(with_pole.rows.size(), 3u);
    EXPECT_EQ(with_pole.rows.front().area_text, "0.8068528194");  // 3/2 - ln 2
    EXPECT_EQ(with_pole.rows.front().kind, AreaRow::Kind::Value);
    EXPECT_EQ(with_pole.sum_text, "nicht bestimmbar");
}

TEST(Areas, EqualFunctionsHaveAreaZero) {
    const AreaList list = areas_between("sin(x)", "sin(x)", -3, 3, {});
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].area_text, "0");
    EXPECT_EQ(list.sum_text, "0");
}

// A bounded end without a value (the domain's edge) has an area: pi/2 for the half circle. An
// end where the function has no bound (log(x) at 0) gives the enclosures no bound of the
// integral there, integrable or not, so that row is refused.
TEST(Areas, EndsWithoutAValue) {
    const AreaList circle = areas_between("sqrt(1-x^2)", "", -1, 1, {});
    ASSERT_EQ(circle.rows.size(), 1u);
    EXPECT_EQ(circle.rows[0].area_text, "1.570796327");
    const AreaList log = areas_between("log(x)", "", 0, 1, {});
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0].kind, AreaRow::Kind::Refused);
    EXPECT_EQ(log.sum_text, "nicht bestimmbar");
}

TEST(Areas, AGapOfTheDomainIsNamed) {
    const AreaList list = areas_between("sqrt(x)", "", -1, 1, {});
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].kind, AreaRow::Kind::Refused);
    EXPECT_EQ(list.rows[1].area_text, "0.6666666667");
}

TEST(Areas, TheBudgetLeavesAValueUndetermined) {
    AreaControl control;
    control.budget = 10;
    const AreaList list = areas_between("exp(-x^2)", "", -3, 3, control);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].area_text, "nicht bestimmbar");
    EXPECT_EQ(list.sum_text, "nicht bestimmbar");
    ASSERT_EQ(list.notes.size(), 1u);
    EXPECT_TRUE(list.notes[0].incomplete);
    EXPECT_EQ(list.notes[0].text,
              "Fl\xE4"
              "che zwischen x = -3.0000000000 und x = 3.0000000000 "
              "nicht bestimmbar: zu viele Rechenschritte");
}

}  // namespace
}  // namespace schnittpunkt
