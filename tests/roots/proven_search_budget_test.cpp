/*
 * Exercises how proven_search ends: with its work done, at its evaluation budget, by cancellation,
 * or on a range it rejects at once. Functions with known zeros, k*pi/180 and 1/(k*pi), let the
 * tests recompute the expected ten-decimal texts rather than store them. ProvenSearchControl
 * carries the budget, the cancel flag and the progress callback into the search; rows, notes and
 * the evaluation count come back. The last test gives equal_functions_search a single function and
 * checks where it reports equality.
 */
#include <flint/flint.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// A closed form to ten decimals, from a value good to about 19 digits.
std::string ten_decimals_of(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lf", v);
    return text;
}

// Zeros lie at k*pi/180. In -10..10 that allows |k| up to 572, since 10*180/pi is about 572.96,
// hence 2*572 + 1 = 1145 rows.
Enclosure sine_of_180x(const Enclosure& x) {
    return sin(180.0 * x);
}

Enclosure sine_of_reciprocal(const Enclosure& x) {
    return sin(1.0 / x);
}

TEST(ProvenSearchManyZeros, ListsEveryZeroOfAFastSine) {
    const ProvenSearchResult r = proven_search(sine_of_180x, -10, 10, {});
    ASSERT_EQ(r.rows.size(), 1145u);
    for (size_t i = 0; i < r.rows.size(); ++i) {
        // Rows come in increasing x, so index 0 is k = -572 and index 1144 is k = 572.
        const long k = static_cast<long>(i) - 572;
        EXPECT_EQ(r.rows[i].x_text, ten_decimals_of(k * kPi / 180)) << "k = " << k;
    }
    EXPECT_TRUE(r.notes.empty());
}

// sin(1/x) has infinitely many zeros near 0: the budget ends the search there with one note
// around 0, and every zero outside that interval is listed.
TEST(ProvenSearchBudget, NamesTheIntervalItCouldNotSettle) {
    const ProvenSearchResult r = proven_search(sine_of_reciprocal, -1, 1, {});
    EXPECT_LE(r.evaluations, kSearchBudget);
    ASSERT_EQ(r.notes.size(), 1u);
    const SearchNote& note = r.notes[0];
    EXPECT_EQ(note.kind, SearchNote::Kind::Incomplete);
    const double a = note.lo.to_double();
    const double b = note.hi.to_double();
    EXPECT_TRUE(a < 0 && b > 0 && b - a < 0.01) << note.text;
    size_t outside = 0;
    for (const ProvenZero& z : r.rows) {
        const long double x = std::stold(z.x_text);
        // Recovers k from the printed zero: 0.3183098862 gives a value that rounds to 1. The
        // expected text is then rebuilt from k, so a row that is not a true zero fails.
        const long k = std::lround(1 / (kPi * x));
        EXPECT_EQ(z.x_text, ten_decimals_of(1 / (k * kPi))) << "k = " << k;
        if (x > b) ++outside;
    }
    // the zeros 1/(k pi) above b: k from 1 to below 1/(pi b), and as many below a
    const long above_b = static_cast<long>(std::ceil(1 / (kPi * b))) - 1;
    // For b = 0.005, 1/(pi*b) is about 63.7, so k runs from 1 to 63. Taking ceil minus 1 also
    // leaves out a zero lying exactly on b.
    EXPECT_GE(outside, static_cast<size_t>(above_b));
    // The note text is Latin-1: the byte E4 is a-umlaut, where UTF-8 would need two bytes.
    EXPECT_TRUE(note.text.starts_with("Liste unvollst\xE4ndig: zwischen x = -0.00")) << note.text;
}

TEST(ProvenSearchBudget, RowsFoundBeforeTheBudgetEndsStay) {
    ProvenSearchControl control;
    control.budget = 2000;
    const ProvenSearchResult r = proven_search(sine_of_180x, -10, 10, control);
    EXPECT_LE(r.evaluations, control.budget + 8);
    EXPECT_FALSE(r.notes.empty());
    EXPECT_GT(r.rows.size(), 0u);
    EXPECT_LT(r.rows.size(), 1145u);
    for (const ProvenZero& z : r.rows) {
        const long k = std::lround(std::stold(z.x_text) * 180 / kPi);
        EXPECT_EQ(z.x_text, ten_decimals_of(k * kPi / 180));
    }
}

TEST(ProvenSearchBudget, CancelEndsTheSearchWithTheRangeOpen) {
    // Set before the search starts, so nothing gets settled and the single note spans the whole
    // range.
    std::atomic<bool> cancel{true};
    ProvenSearchControl control;
    control.cancel = &cancel;
    const ProvenSearchResult r = proven_search(sine_of_180x, -10, 10, control);
    EXPECT_TRUE(r.rows.empty());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].text,
              "Liste unvollst\xE4ndig: zwischen x = -10.0000000000 und x = 10.0000000000 nicht "
              "alle Nullstellen bestimmt");
}

// The window runs the search on a worker thread and cancels it from its own.
TEST(ProvenSearchBudget, CancelFromAnotherThreadEndsTheSearch) {
    std::atomic<bool> cancel{false};
    // Set from the progress callback on the worker; the main thread waits for it so that the
    // cancel arrives after the search has begun.
    std::atomic<bool> started{false};
    ProvenSearchControl control;
    control.cancel = &cancel;
    control.progress = [&](double) { started = true; };
    ProvenSearchResult r;
    std::thread worker([&] {
        r = proven_search(sine_of_reciprocal, -1, 1, control);
        flint_cleanup();  // Arb keeps caches per thread; a thread that ends frees them
    });
    while (!started) std::this_thread::yield();
    cancel = true;
    // The worker writes r, so it may be read only after the join.
    worker.join();
    // Fewer evaluations than the budget show that the flag, not the budget, ended the search.
    EXPECT_LT(r.evaluations, kSearchBudget);
    EXPECT_FALSE(r.notes.empty());
}

TEST(ProvenSearchBudget, ProgressRisesToOne) {
    std::vector<double> seen;
    ProvenSearchControl control;
    control.progress = [&](double done) { seen.push_back(done); };
    proven_search(sine_of_180x, -10, 10, control);
    ASSERT_FALSE(seen.empty());
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_EQ(seen.back(), 1.0);
}

TEST(ProvenSearchNotes, NamesBothFunctionsWhenThereAreTwo) {
    ProvenSearchControl control;
    // Changes the wording of the note from "f1 ist 0" to "f1 und f2 sind gleich"; the search
    // itself still gets one function, the difference.
    control.two_functions = true;
    const ProvenSearchResult r =
        proven_search([](const Enclosure& x) { return x - x; }, -1, 2.5, control);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].text, "f1 und f2 sind gleich von x = -1.0000000000 bis x = 2.5000000000");
}

TEST(ProvenSearchRange, EmptyReversedOrInfiniteRangesGiveNothing) {
    const double inf = INFINITY;
    for (const auto& [lo, hi] : {std::pair{1.0, 1.0}, {2.0, 1.0}, {-inf, 1.0}, {0.0, NAN}}) {
        const ProvenSearchResult r = proven_search(sine_of_180x, lo, hi, {});
        // Zero evaluations show that the range is refused before the function is called.
        EXPECT_TRUE(r.rows.empty() && r.notes.empty() && r.evaluations == 0) << lo << ".." << hi;
    }
}

struct EqualCase {
    const char* name;
    EnclosureFunction f1;
    double x_min;
    double x_max;
    std::vector<std::string> notes;
};

// f1 = f2 of the same text: the notes cover only where they have a value.
TEST(ProvenSearchNotes, SameFunctionsAreNamedWhereTheyHaveAValue) {
    const EqualCase cases[] = {
        {"line",
         [](const Enclosure& x) { return x; },
         -10,
         10,
         {"f1 und f2 sind gleich von x = -10.0000000000 bis x = 10.0000000000"}},
        {"root",
         [](const Enclosure& x) { return sqrt(x); },
         -1,
         1,
         {"f1 und f2 sind gleich von x = 0.0000000000 bis x = 1.0000000000"}},
        {"pole",
         [](const Enclosure& x) { return 1.0 / (x - 0.5); },
         -1,
         1,
         {"f1 und f2 sind gleich von x = -1.0000000000 bis x = 0.5000000000",
          "f1 und f2 sind gleich von x = 0.5000000000 bis x = 1.0000000000"}},
    };
    for (const EqualCase& c : cases) {
        // One function is enough because both texts are the same. The sqrt note starts at 0, where
        // values begin, and the pole at 0.5 splits its range into two notes.
        const ProvenSearchResult r = equal_functions_search(c.f1, c.x_min, c.x_max, {});
        EXPECT_TRUE(r.rows.empty()) << c.name;
        std::vector<std::string> notes;
        for (const SearchNote& n : r.notes) notes.push_back(n.text);
        EXPECT_EQ(notes, c.notes) << c.name;
    }
}

}  // namespace
}  // namespace schnittpunkt
