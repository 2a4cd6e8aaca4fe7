#include "roots/search_notes.h"

#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

// An end of an interval has no sign of its own to show.
std::string end_text(const Dyadic& v) {
    std::string text = ten_decimals(v, Rounding::Nearest);
    if (text == "-0.0000000000") text.erase(0, 1);
    return text;
}

}  // namespace

std::string zero_interval_note(const Dyadic& lo, const Dyadic& hi, bool two_functions) {
    const std::string subject = two_functions ? "f1 und f2 sind gleich" : "f1 ist 0";
    return subject + " von x = " + end_text(lo) + " bis x = " + end_text(hi);
}

std::string incomplete_note(const Dyadic& lo, const Dyadic& hi) {
    return "Liste unvollst\xE4ndig: zwischen x = " + ten_decimals(lo, Rounding::Down) +
           " und x = " + ten_decimals(hi, Rounding::Up) + " nicht alle Nullstellen bestimmt";
}

}  // namespace schnittpunkt
