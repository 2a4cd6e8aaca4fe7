// Replaces the global allocation functions of this binary to count heap allocations and the
// most bytes held at once.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/engine_state.h"
#include "functions/evaluate_at.h"

namespace {
size_t allocations = 0;
size_t held_bytes = 0;
size_t most_held_bytes = 0;

void* counted(void* p) {
    if (p != nullptr) {
        ++allocations;
        held_bytes += malloc_usable_size(p);
        most_held_bytes = std::max(most_held_bytes, held_bytes);
    }
    return p;
}
void release(void* p) noexcept {
    if (p != nullptr) held_bytes -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = counted(std::malloc(size ? size : 1))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace schnittpunkt {
namespace {

size_t allocations_over_points(const char* expression) {
    evaluate_at(0, nullptr, nullptr, "x", expression);
    const size_t before = allocations;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = -10.0 + i * (20.0 / 9999.0);
        double value = 0;
        int32_t code = 0;
        evaluate_at(x, &value, &code, "", "");
        sum += value + value_at(x * 1e-4) + value_at(x * 1e7);
    }
    EXPECT_TRUE(sum == sum || sum != sum);
    return allocations - before;
}

TEST(Allocation, WarmEvaluateAtTouchesNoHeap) {
    reset_engine();
    EXPECT_EQ(allocations_over_points("x^2-2"), 0u);
    EXPECT_EQ(allocations_over_points("sin(x)*cos(x/2)+sqrt(abs(x))"), 0u);
    EXPECT_EQ(allocations_over_points("max(1,2)+x^-x^2/(1+1/x)+foo"), 0u);
}

// The block's room is made on the first call; later calls, failing points among them, reuse it.
TEST(Allocation, WarmEvaluateManyTouchesNoHeap) {
    std::vector<double> x(1000);
    for (size_t i = 0; i < x.size(); ++i) x[i] = -10.0 + static_cast<double>(i) * 0.02;
    std::vector<CompiledFunction::Point> points(x.size());
    for (const char* expression : {"x^2-2", "sqrt(x)*sin(x)+1/(x-2)+foo", "sin x+x^2"}) {
        CompiledFunction function("x", expression);
        function.evaluate_many(x, points);
        const size_t before = allocations;
        for (int round = 0; round < 3; ++round) function.evaluate_many(x, points);
        EXPECT_EQ(allocations - before, 0u) << expression;
    }
}

// Callers that take turns with a few functions (the readout evaluates both at the pointer)
// compile each once: turns between them need no heap.
TEST(Allocation, FunctionsTakingTurnsAreCompiledOnce) {
    reset_engine();
    const char* const functions[] = {"sin(x)*cos(x/2)+sqrt(abs(x))", "1/x+2e5+sqrt(x-5)",
                                     "(sin(x)*cos(x/2))-(x^2-2)"};
    const auto take_turns = [&] {
        for (int i = 0; i < 1000; ++i) {
            for (const char* function : functions)
                evaluate_at(i * 0.01, nullptr, nullptr, "x", function);
        }
    };
    take_turns();  // compiles, and the branch taken where 1/x fails
    const size_t before = allocations;
    take_turns();
    EXPECT_EQ(allocations - before, 0u);
}

TEST(Allocation, WarmEvaluateExpressionTouchesNoHeap) {
    reset_engine();
    evaluate_expression("sum(1,2,3)*2^-1.5e3+foo");
    const size_t before = allocations;
    for (int i = 0; i < 10000; ++i) evaluate_expression("sum(1,2,3)*2^-1.5e3+foo");
    EXPECT_EQ(allocations - before, 0u);
}

// Bytes in use on the C heap, whichever way they were allocated (the compiled ops grow by realloc).
size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct HeapUse {
    double most_by_new;  // the most bytes held at once through operator new
    double kept;         // the C heap's growth after setting the function
};

// Setting a function of x and evaluating it once, per character of the text, beyond what was
// held before.
HeapUse bytes_per_character(const std::string& expression) {
    reset_engine();
    // Short texts, more than are kept, so that the programs of the texts before are let go.
    for (const char* text : {"x", "x+1", "x+2", "x+3", "x+4", "x+5", "x+6", "x+7"}) {
        evaluate_at(0, nullptr, nullptr, "x", text);
    }
    const size_t before = held_bytes;
    const size_t in_use_before = heap_in_use();
    most_held_bytes = held_bytes;
    evaluate_at(0, nullptr, nullptr, "x", expression);
    evaluate_at(0.5, nullptr, nullptr, "", "");
    const double size = static_cast<double>(expression.size());
    const size_t in_use = heap_in_use();
    return {static_cast<double>(most_held_bytes - before) / size,
            in_use > in_use_before ? static_cast<double>(in_use - in_use_before) / size : 0.0};
}

// Nonsense makes the most ops per character: once an error is recorded they fold to a few, and
// a function of x keeps one op of 16 bytes a character at most. With the caller's copies of the
// text the whole stays within 64 bytes per character.
TEST(Allocation, CompilingHoldsFewBytesPerCharacter) {
    const struct {
        const char* pattern;
        double most_kept;
    } cases[] = {{"^", 8},   {"*", 8},     {"=<", 8},   {"a+", 8},  {"x^", 32},
                 {"x+", 32}, {"1+x*", 32}, {"-x^", 32}, {"2^", 32}, {"sin(x)+", 32}};
    for (const auto& [pattern, most_kept] : cases) {
        for (const size_t repeats : {size_t{1} << 12, size_t{1} << 17}) {
            std::string expression;
            for (size_t i = 0; i < repeats; ++i) expression += pattern;
            const HeapUse use = bytes_per_character(expression);
            EXPECT_LE(use.most_by_new, 16.0) << pattern << " x " << repeats;
            EXPECT_LE(use.kept, most_kept) << pattern << " x " << repeats;
        }
    }
    reset_engine();
}

}  // namespace
}  // namespace schnittpunkt
