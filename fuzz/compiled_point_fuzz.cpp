// Functions of x evaluated compiled and by their substituted text, at points from the input,
// interleaved with other evaluations (the detail and the remembered texts carry over from call
// to call): result text, code, value bits and detail must agree every time; and many points at
// once give what each point alone gives.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/support/both_ways.h"
#include "expr/evaluate.h"
#include "expr/lower_case.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"
#include "fuzz_support.h"

using namespace schnittpunkt;

namespace {

void expect_both_ways(std::string_view function, double x) {
    const std::string difference = difference_both_ways(function, x);
    if (!difference.empty()) fuzz::fail("compiled and written-in evaluation disagree", difference);
}

// Many points at once, the input's among them, each as the point alone gives it.
void expect_many_as_each(std::string_view function, double x1, double x2) {
    std::string lowered;
    lower_case_into(function, lowered);
    std::vector<double> x = {x1, x2, -x1, x1 * x2};
    for (int k = 0; k <= 300; ++k) x.push_back(x1 + (x2 - x1) * (k / 300.0));
    CompiledFunction many("x", lowered);
    CompiledFunction single("x", lowered);
    std::vector<CompiledFunction::Point> points(x.size());
    many.evaluate_many(x, points);
    for (size_t i = 0; i < x.size(); ++i) {
        const CompiledFunction::Point alone = single.evaluate(x[i]);
        if (std::bit_cast<uint64_t>(alone.value) != std::bit_cast<uint64_t>(points[i].value) ||
            alone.code != points[i].code) {
            fuzz::fail("many points at once and the point alone disagree", function);
        }
    }
    if (many.error_detail() != single.error_detail()) {
        fuzz::fail("many points at once leave another detail", function);
    }
}

}  // namespace

// Input: two points (8 bytes each), one byte of order, then three texts, one per line: two
// functions and an expression evaluated in between.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    const double x1 = input.take_double();
    const double x2 = input.take_double();
    const uint16_t order = input.take_u16();
    const std::vector<std::string> texts = input.take_texts(3);
    const std::string& f = texts[0];
    const std::string& g = texts[1];
    const std::string& other = texts[2];

    if (order & 1) evaluate_expression(other);
    expect_both_ways(f, x1);
    expect_both_ways(f, x2);  // the same text: no new compilation
    if (order & 2) evaluate_expression(other);
    if (order & 4) evaluate_value_at(x2, nullptr);
    expect_both_ways(g, x2);
    expect_both_ways(f, x1);  // back to the first text, its program kept
    if (order & 8) evaluate_at(x1, nullptr, nullptr, "x", other);
    expect_both_ways(other, x2);
    expect_both_ways(g, x1);
    expect_many_as_each(f, x1, x2);
    // Long enough that, where the parser steps into the written number, the program is compiled
    // for the point text rather than the text written out.
    if (!f.empty() && f.size() < 256) {
        std::string repeated;
        while (repeated.size() < 2048) repeated += f;
        expect_both_ways(repeated, x1);
        expect_both_ways(repeated, x2);
    }
    return 0;
}
