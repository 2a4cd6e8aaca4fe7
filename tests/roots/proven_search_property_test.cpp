/*
 * Checks proven_search on functions drawn at random from fixed seeds. The first test builds an
 * expression tree, searches it through evaluate, and holds the result to rules that need no known
 * zeros: the evaluation limit, the row order, and enclosures that still contain 0. The second
 * multiplies powers of (x - r), so the exact rows are known beforehand. append_text uses the same
 * kind numbers as evaluate, which lets a failure show the formula that caused it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "enclosure/enclosure_steps.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

// A random function of x: a tree of operators and built-ins, written out for the failure text.
struct Node {
    // 0 is x, 1 the constant, 2 to 7 use left alone, and 8 to 12 use left and right.
    int kind = 0;
    double constant = 0;
    std::unique_ptr<Node> left, right;
};

// These three counts fix the kind ranges, 2 + 6 + 5 = 13 kinds. A new kind must also be added to
// the switch in evaluate and to the tables in append_text, in the same order.
constexpr int kLeafKinds = 2;
constexpr int kUnaryKinds = 6;
constexpr int kBinaryKinds = 5;

std::unique_ptr<Node> random_tree(std::mt19937& random, int depth) {
    auto node = std::make_unique<Node>();
    // At depth 0 only leaves can be drawn, which ends the recursion.
    const int kinds = depth == 0 ? kLeafKinds : kLeafKinds + kUnaryKinds + kBinaryKinds;
    node->kind = std::uniform_int_distribution<int>(0, kinds - 1)(random);
    // Quarters from -5 to 5, exact in binary. The draw happens for nodes of other kinds too, so
    // moving it changes the later trees of a seed.
    node->constant = std::uniform_int_distribution<int>(-20, 20)(random) / 4.0;
    if (node->kind >= kLeafKinds) node->left = random_tree(random, depth - 1);
    if (node->kind >= kLeafKinds + kUnaryKinds) node->right = random_tree(random, depth - 1);
    return node;
}

Enclosure evaluate(const Node& n, const Enclosure& x) {
    switch (n.kind) {
        case 0:
            return x;
        case 1:
            // Built in x's format, so the constant follows whatever precision the search asks for.
            return Enclosure(n.constant, x.format());
        case 2:
            return sin(evaluate(*n.left, x));
        case 3:
            return sqrt(evaluate(*n.left, x));
        case 4:
            return abs(evaluate(*n.left, x));
        case 5:
            return floor(evaluate(*n.left, x));
        case 6:
            return exp(evaluate(*n.left, x));
        case 7:
            return evaluate(*n.left, x) ^ 2.0;
        case 8:
            return evaluate(*n.left, x) + evaluate(*n.right, x);
        case 9:
            return evaluate(*n.left, x) - evaluate(*n.right, x);
        case 10:
            return evaluate(*n.left, x) * evaluate(*n.right, x);
        case 11:
            return evaluate(*n.left, x) / evaluate(*n.right, x);
        default:
            return evaluate(*n.left, x) ^ evaluate(*n.right, x);
    }
}

void append_text(const Node& n, std::string& out) {
    static const char* const kNames[] = {"x", "", "sin", "sqrt", "abs", "floor", "exp", "sqr"};
    static const char* const kOperators[] = {"+", "-", "*", "/", "^"};
    if (n.kind == 0) {
        out += 'x';
    } else if (n.kind == 1) {
        out += std::to_string(n.constant);
    } else if (n.kind < kLeafKinds + kUnaryKinds) {
        out.append(kNames[n.kind]).append("(");
        append_text(*n.left, out);
        out += ')';
    } else {
        out += '(';
        append_text(*n.left, out);
        // Subtracting 8 turns the kind into an index: kind 11 gives 3, the slash.
        out += kOperators[n.kind - kLeafKinds - kUnaryKinds];
        append_text(*n.right, out);
        out += ')';
    }
}

std::string text(const Node& n) {
    std::string out;
    append_text(n, out);
    return out;
}

// Random functions and ranges: the search ends within its budget, lists rows in increasing
// order without overlap, and each row's enclosure still holds 0 at the highest precision.
TEST(ProvenSearchProperties, RowsAreSortedDistinctAndConfirmed) {
    // The fixed seed repeats the same draws on each run with one standard library; the
    // distributions may give other values with another.
    std::mt19937 random(20261225);
    ProvenSearchControl control;
    control.budget = 3000;
    for (int round = 0; round < 150; ++round) {
        const std::unique_ptr<Node> tree = random_tree(random, 4);
        const double x_min = std::uniform_int_distribution<int>(-40, 10)(random) / 4.0;
        // At least a quarter wide, so the range is never empty or reversed.
        const double x_max = x_min + std::uniform_int_distribution<int>(1, 40)(random) / 4.0;
        const EnclosureFunction d = [&](const Enclosure& x) { return evaluate(*tree, x); };
        const ProvenSearchResult r = proven_search(d, x_min, x_max, control);
        const std::string where =
            text(*tree) + " over " + std::to_string(x_min) + ".." + std::to_string(x_max);
        EXPECT_LE(r.evaluations, control.budget + 16) << where;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            const ProvenZero& z = r.rows[i];
            if (i > 0) {
                // Written as not-less so that two neighbouring rows may share an end point.
                EXPECT_FALSE(z.lo < r.rows[i - 1].hi) << where;
            }
            // Takes the row's whole interval as x. A value that excludes 0 would disprove the row;
            // one that contains 0 does not prove a zero, so this is a necessary condition only.
            const Enclosure at =
                Enclosure::variable(z.lo.get(), z.hi.get(), {Enclosure::kMaxPrecision, 1});
            const Enclosure value = d(at);
            EXPECT_NE(value.definedness(), Definedness::Undefined) << where;
            EXPECT_TRUE(arb_contains_zero(value.value())) << where << " at " << z.x_text;
        }
    }
}

// Random products of (x - r)^m with simple, touching and odd multiple zeros at eighths: the
// rows are exactly the zeros in the range.
TEST(ProvenSearchProperties, ProductsListTheirZerosOnce) {
    std::mt19937 random(1225);
    for (int round = 0; round < 60; ++round) {
        std::vector<int> eighths;
        std::vector<double> powers;
        const int count = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0; i < count; ++i) {
            // Eighths from -5 to 5 are exact in binary and lie inside -5.3..5.1, so no drawn zero
            // is cut off. A value drawn twice adds up its powers: 2 and 3 make a zero of order 5.
            eighths.push_back(std::uniform_int_distribution<int>(-40, 40)(random));
            powers.push_back(std::uniform_int_distribution<int>(1, 3)(random));
        }
        const EnclosureFunction d = [&](const Enclosure& x) {
            Enclosure p(1.0, x.format());
            for (size_t i = 0; i < eighths.size(); ++i)
                p = p * ((x - eighths[i] / 8.0) ^ powers[i]);
            return p;
        };
        std::vector<int> zeros = eighths;
        std::sort(zeros.begin(), zeros.end());
        // unique drops only neighbouring equals, hence the sort first: 8, -3, 8 becomes -3, 8.
        zeros.erase(std::unique(zeros.begin(), zeros.end()), zeros.end());
        std::vector<std::string> expected;
        for (const int z : zeros) {
            char t[32];
            std::snprintf(t, sizeof t, "%.10f", z / 8.0);
            expected.push_back(t);
        }
        const ProvenSearchResult r = proven_search(d, -5.3, 5.1, {});
        std::vector<std::string> rows;
        for (const ProvenZero& z : r.rows) rows.push_back(z.x_text);
        EXPECT_EQ(rows, expected) << "round " << round;
        EXPECT_TRUE(r.notes.empty()) << "round " << round;
    }
}

}  // namespace
}  // namespace schnittpunkt
