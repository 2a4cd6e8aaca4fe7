// Replaces the global allocation functions of this binary to count heap allocations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "expr/eval_context.h"
#include "expr/evaluate.h"
#include "functions/evaluate_at.h"

namespace {
size_t allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

TEST(Allocation, WarmEvaluateExpressionTouchesNoHeap) {
    reset_engine();
    evaluate_expression("sum(1,2,3)*2^-1.5e3+foo");
    const size_t before = allocations;
    for (int i = 0; i < 10000; ++i) evaluate_expression("sum(1,2,3)*2^-1.5e3+foo");
    EXPECT_EQ(allocations - before, 0u);
}

}  // namespace
}  // namespace schnittpunkt
