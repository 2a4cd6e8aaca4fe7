#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "both_ways.h"
#include "expr/cp1252.h"
#include "expr/evaluate.h"
#include "functions/engine_state.h"

namespace schnittpunkt {

// One row of an evaluation table: the text, the result text, the code, and the value where it
// matters (compared bit for bit, so -0 and +0 differ).
struct EngineCase {
    EngineCase(std::string text_, std::string result_, int32_t code_ = 0,
               std::optional<double> value_ = {}, std::string detail_ = {})
        : text(std::move(text_)),
          result(std::move(result_)),
          code(code_),
          value(value_),
          detail(std::move(detail_)) {}

    std::string text;
    std::string result;
    int32_t code;
    std::optional<double> value;
    std::string detail;  // the stored detail afterwards, where it matters

    friend std::ostream& operator<<(std::ostream& out, const EngineCase& c) {
        return out << '"'
                   << cp1252_to_utf8(c.text.size() > 60 ? c.text.substr(0, 60) + "..." : c.text)
                   << '"';
    }
};

inline std::string bits_of(double value) {
    char text[20];
    snprintf(text, sizeof text, "%016llx",
             static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
    return text;
}

inline void expect_evaluation(const EngineCase& c) {
    double value = -12345.0;
    int32_t code = -1;
    const std::string result(evaluate_expression(c.text, &value, &code));
    EXPECT_EQ(cp1252_to_utf8(result), cp1252_to_utf8(c.result));
    EXPECT_EQ(code, c.code);
    if (c.value) {
        EXPECT_EQ(bits_of(value), bits_of(*c.value)) << value << " vs " << *c.value;
    }
    if (!c.detail.empty()) {
        EXPECT_EQ(eval_context().error_detail(), c.detail);
    }
    // Every table text is also a function of x, compiled and written in, once as it stands and
    // once with its "2"s read as x.
    std::string with_x = c.text;
    for (char& ch : with_x) {
        if (ch == '2') ch = 'x';
    }
    for (const std::string& function : {c.text, with_x}) {
        for (const double x : {0.0, 2.0, -1.5, 1e23, -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
            const std::string difference = difference_both_ways(function, x);
            EXPECT_TRUE(difference.empty()) << difference;
        }
    }
}

class EngineTest : public testing::Test {
  protected:
    void SetUp() override { reset_engine(); }
};

class EvaluationTable : public testing::TestWithParam<EngineCase> {
  protected:
    void SetUp() override { reset_engine(); }
};

}  // namespace schnittpunkt
