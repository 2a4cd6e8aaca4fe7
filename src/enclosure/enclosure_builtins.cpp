/*
 * Maps the name of a built-in function to its rule over enclosures and the argument counts it
 * takes. Small adapters give functions of one, two or many arguments the same signature, so that a
 * caller can look up a row, check the count against it and call its rule on a span.
 */
#include "enclosure/enclosure_builtins.h"

#include <array>
#include <limits>

#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "enclosure/enclosure_steps.h"

namespace schnittpunkt {
namespace {

using Arguments = std::span<const Enclosure>;

// Reads a[0] unchecked and relies on the row's minimum count; two does the same with a[1].
template <Enclosure (*F)(const Enclosure&)>
Enclosure one(Arguments a) {
    return F(a[0]);
}

template <Enclosure (*F)(const Enclosure&, const Enclosure&)>
Enclosure two(Arguments a) {
    return F(a[0], a[1]);
}

Enclosure logarithm(Arguments a) {
    if (a.size() == 1) return log(a[0]);
    return log(a[0], a[1]);
}

Enclosure minimum(Arguments a) {
    return min(a);
}
Enclosure maximum(Arguments a) {
    return max(a);
}
Enclosure total(Arguments a) {
    return sum(a);
}

// The largest size_t, so a check against max_arguments never fails for rows without an upper
// limit.
constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();
using Unary = Enclosure (*)(const Enclosure&);
using Binary = Enclosure (*)(const Enclosure&, const Enclosure&);

// The size must equal the number of rows: a larger one would append rows with an empty name and a
// null rule. The casts choose one overload where a name has several.
constexpr std::array<EnclosureBuiltin, 27> kBuiltins = {{
    {"abs", 1, 1, one<static_cast<Unary>(abs)>},
    {"acos", 1, 1, one<acos>},
    {"asin", 1, 1, one<asin>},
    {"atan", 1, 1, one<atan>},
    {"cbrt", 1, 1, one<cbrt>},
    {"ceil", 1, 1, one<ceil>},
    {"cos", 1, 1, one<cos>},
    {"cosh", 1, 1, one<cosh>},
    {"exp", 1, 1, one<exp>},
    {"floor", 1, 1, one<floor>},
    {"grad", 1, 1, one<grad>},
    {"int", 1, 1, one<integer_part>},
    {"ln", 1, 1, one<ln>},
    {"log", 1, 2, logarithm},
    {"max", 1, kAnyCount, maximum},
    {"min", 1, kAnyCount, minimum},
    {"pow", 2, 2, two<static_cast<Binary>(pow)>},
    {"rad", 1, 1, one<rad>},
    {"round", 1, 1, one<round>},
    {"sign", 1, 1, one<sign>},
    {"sin", 1, 1, one<sin>},
    {"sinh", 1, 1, one<sinh>},
    {"sqr", 1, 1, one<static_cast<Unary>(sqrt)>},
    {"sqrt", 1, 1, one<static_cast<Unary>(sqrt)>},
    {"sum", 1, kAnyCount, total},
    {"tan", 1, 1, one<tan>},
    {"tanh", 1, 1, one<tanh>},
}};

}  // namespace

std::span<const EnclosureBuiltin> enclosure_builtins() {
    return kBuiltins;
}

// Compares names exactly, including case. The pointer refers to the static table and stays valid
// for the whole run.
const EnclosureBuiltin* find_enclosure_builtin(std::string_view name) {
    for (const EnclosureBuiltin& row : kBuiltins) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace schnittpunkt
