#include "functions/compiled_function.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "functions/engine_state.h"
#include "functions/evaluate_at.h"

namespace schnittpunkt {
namespace {

// The values of a function at n points of -10..10, as bits, with the codes.
std::vector<uint64_t> values_over(CompiledFunction& function, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) {
        const CompiledFunction::Point point = function.evaluate(-10.0 + i * (20.0 / (n - 1)));
        out.push_back(std::bit_cast<uint64_t>(point.value) ^ static_cast<uint64_t>(point.code));
    }
    return out;
}

// A worker thread evaluates one held function while this thread evaluates another and the
// remembered one: no shared state, so each gives what it gives alone.
TEST(CompiledFunction, FunctionsOnTwoThreadsShareNothing) {
    reset_engine();
    constexpr int kPoints = 20000;
    CompiledFunction worker_function("x", "sqrt(x)*sin(x)+foo(x)/x");
    CompiledFunction own_function("x", "1/x+ln(x)+cbrt(x)^2");
    const std::vector<uint64_t> worker_alone = values_over(worker_function, kPoints);
    const std::vector<uint64_t> own_alone = values_over(own_function, kPoints);
    std::vector<uint64_t> worker_result;
    std::thread worker([&] { worker_result = values_over(worker_function, kPoints); });
    const std::vector<uint64_t> own_result = values_over(own_function, kPoints);
    for (int i = 0; i < kPoints; ++i) evaluate_at(i * 0.5, nullptr, nullptr, "x", "tan(x)+y");
    worker.join();
    EXPECT_EQ(worker_result, worker_alone);
    EXPECT_EQ(own_result, own_alone);
    EXPECT_EQ(worker_function.error_detail(), "foo");
}

// Unlike the detail that evaluate_at's later results show, which only a new detail replaces.
TEST(CompiledFunction, DetailIsItsLastEvaluationsOwn) {
    CompiledFunction function("x", "asin(x/10)+1/(x-2)");
    EXPECT_EQ(function.evaluate(20).code, 19);
    EXPECT_EQ(function.error_detail(), "asin");
    EXPECT_EQ(function.evaluate(2).code, 12);
    EXPECT_EQ(function.error_detail(), "");
    EXPECT_EQ(function.evaluate(1).code, 0);
}

TEST(CompiledFunction, WritesItsSubstitutedText) {
    const CompiledFunction function("x", "x^2-max(x,1)");
    std::string text;
    function.write_substituted_text(1.5, text);
    EXPECT_EQ(text, "(1.5)^2-max((1.5),1)");
    EXPECT_EQ(function.dump(), "x^2\nx\nconst 1\ncall max/2\n-");
}

}  // namespace
}  // namespace schnittpunkt
