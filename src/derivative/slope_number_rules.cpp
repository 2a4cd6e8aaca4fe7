#include "derivative/slope_number_rules.h"

#include <cstddef>
#include <vector>

namespace schnittpunkt {
namespace {

constexpr size_t kInPlace = 4;

// The values of a long call (sum, min, max) in a row, as the double rule takes them, in a buffer
// of the thread's that grows once to the longest call.
std::span<const double> values_of_many(std::span<const SlopeNumber> arguments) {
    thread_local std::vector<double> values;
    if (values.size() < arguments.size()) values.resize(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) values[i] = arguments[i].value();
    return {values.data(), arguments.size()};
}

}  // namespace

SlopeNumber call_slope_builtin(const BuiltinFunction& row, std::span<const SlopeNumber> arguments,
                               int32_t& code) {
    double value = 0.0;
    if (arguments.size() <= kInPlace) [[likely]] {
        double few[kInPlace];
        for (size_t i = 0; i < arguments.size(); ++i) few[i] = arguments[i].value();
        value = row.rule(std::span<const double>(few, arguments.size()), code);
    } else {
        value = row.rule(values_of_many(arguments), code);
    }
    return {value, slope_rule(row.id)(arguments, value)};
}

}  // namespace schnittpunkt
