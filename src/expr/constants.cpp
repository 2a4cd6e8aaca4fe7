#include "expr/constants.h"

#include <bit>
#include <cstdint>

namespace schnittpunkt {
namespace {

// Built from the bit patterns: "e" is one unit in the last place above exp(1) on purpose.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kE = std::bit_cast<double>(uint64_t{0x4005BF0A8B14576A});

}  // namespace

std::optional<double> constant_value(std::string_view name) {
    if (name == "pi") return kPi;
    if (name == "e") return kE;
    return std::nullopt;
}

}  // namespace schnittpunkt
