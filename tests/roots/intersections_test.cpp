#include "roots/intersections.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "fake_result_list.h"

namespace schnittpunkt {
namespace {

constexpr int32_t kSmallestViewWidth = 550;
const Message kRejected{"Achtung!!!", "eine der Funktionen ist falsch definiert"};
const Message kBadRange{"Achtung!!!", "Bereich falsch definiert"};

struct SearchCase {
    std::string name;
    std::string f1;
    std::string f2;
    RangeTexts range;
    int32_t width;
    bool done;
    std::vector<Row> rows;
    std::vector<Message> messages = {};
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

const RangeTexts kAroundZero{"-3", "3", "-1", "10"};
const std::vector<Row> kRootsOfTwo{{"-1.4142135624", "2.0000000001"},
                                   {"1.4142135624", "2.0000000001"}};

const SearchCase kSearchCases[] = {
    {"SquareAgainstTwo", "x^2", "2", kAroundZero, kSmallestViewWidth, true, kRootsOfTwo},
    {"UpperCaseX", "X^2", "2", kAroundZero, kSmallestViewWidth, true, kRootsOfTwo},
    {"WideView", "x^2", "2", kAroundZero, 3840, true, kRootsOfTwo},
    {"ZerosOfOneFunction",
     "x^2-2",
     "",
     kAroundZero,
     kSmallestViewWidth,
     true,
     {{"-1.4142135624", "0.0000000001"}, {"1.4142135624", "0.0000000001"}}},
    // y comes from the remembered -(x-1): the negative zero keeps its sign.
    {"OnlySecondFunction",
     "",
     "x-1",
     kAroundZero,
     kSmallestViewWidth,
     true,
     {{"1.0000000000", "-0.0000000000"}}},
    // The range is checked before the functions: reversed, equal or not finite ends are wrong.
    {"DescendingRange",
     "x^2",
     "2",
     {"3", "-3", "-1", "10"},
     kSmallestViewWidth,
     false,
     {},
     {kBadRange}},
    {"RangeBeforeFunction",
     "x)",
     "",
     {"3", "-3", "", ""},
     kSmallestViewWidth,
     false,
     {},
     {kBadRange}},
    {"InfiniteEnd", "x", "", {"-1", "1e400", "", ""}, kSmallestViewWidth, false, {}, {kBadRange}},
    {"DecimalCommaRange",
     "x^2",
     "2",
     {"-3,0", "3,0", "-1", "10"},
     kSmallestViewWidth,
     true,
     kRootsOfTwo},
    {"EmptyRangeTextsReadZero",
     "(x-1)*(x+1)",
     "",
     {"", "5", "", ""},
     kSmallestViewWidth,
     true,
     {{"1.0000000000", "0.0000000000"}}},
    {"ZeroAtXMin",
     "x",
     "",
     {"0", "1", "-1", "1"},
     kSmallestViewWidth,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    {"TouchingZeroAtXMin",
     "x^2",
     "",
     {"0", "1", "-1", "1"},
     kSmallestViewWidth,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    {"EqualEnds", "x", "", {"0", "0", "-1", "1"}, kSmallestViewWidth, false, {}, {kBadRange}},
    // The rows do not depend on the width.
    {"NarrowestView", "x^2", "2", kAroundZero, 1, true, kRootsOfTwo},
    {"PoleIsNoZero", "1/x", "", {"-1", "1", "-1", "1"}, kSmallestViewWidth, true, {}},
    {"PoleInsideAColumn", "1/x", "", {"-1", "1", "-1", "1"}, kSmallestViewWidth + 1, true, {}},
    // No jump test skips the column around the inflection any more: 0 is listed at any width.
    {"InflectionInWideColumnFound",
     "x^3",
     "",
     {"-1000", "1000", "-1", "1"},
     551,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    // Column ends without drift: the end at 0 is met exactly (once a hair below zero).
    {"InflectionOnColumnEndMetExactly",
     "x^3",
     "",
     {"-1000", "1000", "-1", "1"},
     550,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    {"InflectionInNarrowColumnsFound",
     "x^3",
     "",
     {"-10", "10", "-1", "1"},
     551,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    // A touching zero is listed wherever the column ends fall (once only on a column end).
    {"TouchingZeroOnColumnEnd",
     "x^2",
     "",
     {"-1", "1", "-1", "1"},
     kSmallestViewWidth,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    // The touching zero is exactly 0, not the nearest sample of a column (once "-0.0000000000").
    {"TouchingZeroInsideAColumn",
     "x^2",
     "",
     {"-1", "1", "-1", "1"},
     kSmallestViewWidth + 1,
     true,
     {{"0.0000000000", "0.0000000000"}}},
    {"BothFunctionsEmpty", "", "", kAroundZero, kSmallestViewWidth, false, {}},
    {"AllRangeTextsEmpty", "x)", "", {"", "", "", ""}, kSmallestViewWidth, false, {}},
    {"WrongFunction", "x)", "2", kAroundZero, kSmallestViewWidth, false, {}, {kRejected}},
    {"UnknownName", "x^2", "foo(x)", kAroundZero, kSmallestViewWidth, false, {}, {kRejected}},
    // No value at 0 does not reject the difference; the pole is no zero.
    {"UndefinedAtZeroAccepted",
     "1/x-1",
     "",
     kAroundZero,
     kSmallestViewWidth,
     true,
     {{"1.0000000000", "0.0000000000"}}},
    // An error away from 0 only narrows the columns where it occurs.
    {"ErrorOnlyWhereItOccurs",
     "sqrt(x)-1",
     "",
     kAroundZero,
     kSmallestViewWidth,
     true,
     {{"1.0000000000", "0.0000000000"}}},
};

class FindIntersections : public testing::TestWithParam<SearchCase> {};

TEST_P(FindIntersections, ListsThePoints) {
    const SearchCase& c = GetParam();
    FakeResultList results;
    RecordingSink sink;
    EXPECT_EQ(find_intersections(c.f1, c.f2, c.range, c.width, results, sink), c.done);
    EXPECT_EQ(results.rows, c.rows);
    EXPECT_EQ(sink.messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindIntersections, testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return info.param.name; });

TEST(FindIntersections, WrongFunctionLeavesTheListAsItWas) {
    FakeResultList results(std::vector<Row>{{"7.0000000000", "old"}});
    RecordingSink sink;
    EXPECT_FALSE(find_intersections("x)", "", kAroundZero, kSmallestViewWidth, results, sink));
    EXPECT_EQ(results.rows, (std::vector<Row>{{"7.0000000000", "old"}}));
}

TEST(FindIntersections, YPassRecomputesRowsLeftFromEarlierSearches) {
    // Every row present gets y = f1 at its x text, the new zero 1 included.
    FakeResultList results(std::vector<Row>{{"2.0000000000", "old"}, {"-0,5", ""}});
    RecordingSink sink;
    EXPECT_TRUE(
        find_intersections("x^2+x", "", {"0.5", "3", "0", "1"}, kSmallestViewWidth, results, sink));
    // The list cells are read without the range inputs' comma rule: "-0,5" reads -0.
    EXPECT_EQ(results.rows,
              (std::vector<Row>{{"2.0000000000", "6.0000000000"}, {"-0,5", "0.0000000000"}}));
}

TEST(FindIntersections, NotesFollowTheRows) {
    using Kind = ResultList::NoteKind;
    FakeResultList equal;
    RecordingSink sink;
    ASSERT_TRUE(find_intersections("x", "X", kAroundZero, kSmallestViewWidth, equal, sink));
    EXPECT_TRUE(equal.rows.empty());
    EXPECT_EQ(equal.notes, (std::vector<std::pair<Kind, std::string>>{
                               {Kind::ZeroInterval,
                                "f1 und f2 sind gleich von x = -3.0000000000 bis x = "
                                "3.0000000000"}}));
    // Zeros pile up at 0: those away from it are rows, a small interval around it a note.
    FakeResultList oscillating;
    ASSERT_TRUE(find_intersections("sin(1/x)", "", {"-1", "1", "", ""}, 1, oscillating, sink));
    ASSERT_EQ(oscillating.notes.size(), 1u);
    EXPECT_EQ(oscillating.notes[0].first, Kind::Incomplete);
    EXPECT_EQ(oscillating.rows.front()[0], "-0.3183098862");  // -1/pi
    EXPECT_EQ(oscillating.rows.back()[0], "0.3183098862");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FindIntersections, SecondSearchAppendsItsRows) {
    FakeResultList results;
    RecordingSink sink;
    ASSERT_TRUE(find_intersections("x^2", "2", kAroundZero, kSmallestViewWidth, results, sink));
    ASSERT_TRUE(find_intersections("x^2", "2", kAroundZero, kSmallestViewWidth, results, sink));
    std::vector<Row> twice = kRootsOfTwo;
    twice.insert(twice.end(), kRootsOfTwo.begin(), kRootsOfTwo.end());
    EXPECT_EQ(results.rows, twice);
}

TEST(FindIntersections, IterateOnAnUndefinedPointIsNoRoot) {
    // The first bisection step lands exactly on 0.5, where the function has no value.
    FakeResultList results;
    RecordingSink sink;
    EXPECT_TRUE(find_intersections("(x-0.5)+0/(x-0.5)", "", {"0", "1", "", ""}, 1, results, sink));
    EXPECT_TRUE(results.rows.empty());
}

TEST(FindIntersections, CellsUseThePointUnderACommaLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    FakeResultList results;
    RecordingSink sink;
    const bool done = find_intersections("x^2", "2", {"-3,0", "3", "-1", "10"}, kSmallestViewWidth,
                                         results, sink);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(done);
    EXPECT_EQ(results.rows, kRootsOfTwo);
}

}  // namespace
}  // namespace schnittpunkt
