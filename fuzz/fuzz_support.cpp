/*
 * Cuts raw fuzz input into typed pieces, measures the engine's work and aborts the process when a
 * result breaks a rule. InputReader shortens one view from the front, so the order of the take
 * calls defines the input's layout. Work is the sum of the profile counters, which makes it
 * necessary to reset them just before the measured call and check them right after it. Result
 * checks hold text, value and code against each other; the predicates only answer yes or no, and
 * the check functions turn a no into fail, which does not return.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "expr/decimal_text.h"
#include "expr/evaluate.h"

extern "C" {
// Counters only, no profile file at exit.
int __llvm_profile_runtime = 0;
// LLVM's profile runtime provides these three. Begin and end bound one contiguous array of
// counters.
void __llvm_profile_reset_counters(void);
uint64_t* __llvm_profile_begin_counters(void);
uint64_t* __llvm_profile_end_counters(void);
}

namespace schnittpunkt::fuzz {
namespace {

// Generous against the engine's few dozen counted steps per byte, far below any quadratic
// cost at the fuzzers' input lengths.
constexpr uint64_t kBaseSteps = 10000;
constexpr uint64_t kStepsPerByte = 1000;

// The fixed part of a message and the side on which a variable detail joins it: After gives
// "Unbekannte Funktion: foo", Before gives "foo(): Falsche Parameteranzahl". An entry's position
// in kMessages is its error code, so entries must not be reordered.
struct Message {
    const char* text;
    enum class Detail { None, After, Before } detail;
};

// Windows-1252 bytes: 0xFC is "ü", 0xDF is "ß".
constexpr std::array<Message, 21> kMessages{{
    {"", Message::Detail::None},
    {"Syntaxfehler", Message::Detail::None},
    {"Operator fehlt", Message::Detail::None},
    {") fehlt", Message::Detail::None},
    {"( fehlt", Message::Detail::None},
    {"Unbekannter Operator: ", Message::Detail::After},
    {"Unbekannte Funktion: ", Message::Detail::After},
    {"Unbekannte Konstante: ", Message::Detail::After},
    {"Ung\xFCltige Dezimalzahl", Message::Detail::None},
    {"Ung\xFCltige Hexadezimalzahl", Message::Detail::None},
    {"(): Falsche Parameteranzahl", Message::Detail::Before},
    {"Negative Basis mit gebrochenem Exponenten", Message::Detail::None},
    {"Division durch Null", Message::Detail::None},
    {"Null hoch Null ist nicht definiert", Message::Detail::None},
    {"Quadratwurzel aus negativer Zahl", Message::Detail::None},
    {"Logarithmus aus Zahl <= 0", Message::Detail::None},
    {"Logarithmus zu Basis <= 0 oder 1", Message::Detail::None},
    {"(): Argument zu gro\xDF", Message::Detail::Before},
    {"Tan(): Argument = Pi/2 + i * Pi", Message::Detail::None},
    {"(): Abs(Argument) > 1", Message::Detail::Before},
    {"Ausdruck zu tief verschachtelt", Message::Detail::None},
}};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A detail comes from the lower-cased text: no upper-case byte can be in it.
bool is_lower_cased(std::string_view text) {
    // The bytes are read as unsigned because a signed char would make 0xC4 negative and let it
    // slip past the second range.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE)) return false;
    }
    return true;
}

std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // The backslash is escaped as well, so that a literal "\x41" in the input cannot be
        // mistaken for an escaped byte.
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

void fail(const char* what, std::string_view detail) {
    // Escaping also turns NUL bytes into text; otherwise %s would stop at the first one.
    std::fprintf(stderr, "INVARIANT BROKEN: %s [%s]\n", what, printable(detail).c_str());
    std::abort();
}

void InputReader::take_bytes(void* out, size_t count) {
    // Zeroing first gives the missing bytes a defined value: with one byte left, take_u16 gets
    // that byte and a zero.
    std::memset(out, 0, count);
    size_t n = count < rest_.size() ? count : rest_.size();
    std::memcpy(out, rest_.data(), n);
    rest_.remove_prefix(n);
}

uint16_t InputReader::take_u16() {
    uint16_t v;
    take_bytes(&v, sizeof v);
    return v;
}

// Any bit pattern can come out, including NaN and the infinities.
double InputReader::take_double() {
    double v;
    take_bytes(&v, sizeof v);
    return v;
}

// With count 3, "f\n1\n2\n3" gives "f", "1" and "2\n3". Input that runs out early leaves the
// remaining texts empty, so callers may index all of them.
std::vector<std::string> InputReader::take_texts(size_t count) {
    std::vector<std::string> texts;
    for (size_t i = 0; i + 1 < count; ++i) {
        size_t end = rest_.find('\n');
        if (end == std::string_view::npos) end = rest_.size();
        texts.emplace_back(rest_.substr(0, end));
        // The LF is skipped only if one was found; without one, end + 1 would reach past the view.
        rest_.remove_prefix(end < rest_.size() ? end + 1 : end);
    }
    texts.emplace_back(rest_);
    rest_ = {};
    return texts;
}

void reset_engine_steps() {
    __llvm_profile_reset_counters();
}

uint64_t engine_steps() {
    uint64_t sum = 0;
    for (const uint64_t* c = __llvm_profile_begin_counters(); c != __llvm_profile_end_counters();
         ++c) {
        sum += *c;
    }
    return sum;
}

void check_linear_steps(size_t length, const char* what) {
    // The counters are read before anything else here, so that the reporting below cannot add to
    // the measured work.
    uint64_t steps = engine_steps();
    static const bool report = std::getenv("SCHNITTPUNKT_FUZZ_REPORT_STEPS") != nullptr;
    if (report) {
        std::fprintf(stderr, "steps %s %zu %llu\n", what, length,
                     static_cast<unsigned long long>(steps));
    }
    // A text of 100 bytes may take 110000 steps; the base leaves room for the fixed cost of very
    // short texts.
    if (steps > kBaseSteps + kStepsPerByte * length) {
        std::fprintf(stderr, "%s: %llu steps for %zu bytes\n", what,
                     static_cast<unsigned long long>(steps), length);
        fail("evaluation work is not linear in the text length");
    }
}

// One index walks over sign, digits, point and decimals. "0.25" and "-0" pass; "-" has no digits,
// "5." has no decimals and "0.250" ends in a zero, so these fail.
bool is_number_text(std::string_view text) {
    for (std::string_view special : {"1.#INF", "-1.#INF", "1.#QNAN", "-1.#IND"}) {
        if (text == special) return true;
    }
    size_t i = text.starts_with('-') ? 1 : 0;
    size_t digits = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == digits) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    size_t decimals = ++i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i == text.size() && i > decimals && i - decimals <= 10 && text.back() != '0';
}

// These codes arise from the numbers being computed, such as a division by zero, while the others
// concern the form of the expression.
bool is_no_value_code(int32_t code) {
    switch (code) {
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
            return true;
        default:
            return false;
    }
}

bool is_message_of(int32_t code, std::string_view text) {
    // Code 0 is refused along with codes beyond the table, so the index below stays in range.
    if (code < 1 || code >= static_cast<int32_t>(kMessages.size())) return false;
    const Message& m = kMessages[static_cast<size_t>(code)];
    std::string_view fixed = m.text;
    switch (m.detail) {
        case Message::Detail::None:
            return text == fixed;
        case Message::Detail::After:
            // The strict size comparison demands a detail of at least one byte; the fixed part
            // alone is not accepted.
            return text.size() > fixed.size() && text.starts_with(fixed) &&
                   is_lower_cased(text.substr(fixed.size()));
        case Message::Detail::Before:
            return text.size() > fixed.size() && text.ends_with(fixed) &&
                   is_lower_cased(text.substr(0, text.size() - fixed.size()));
    }
    return false;
}

void check_expression_result(std::string_view result, double value, int32_t code) {
    if (code < 0 || code > 20) fail("error code outside 0..20", std::to_string(code));
    if (code == 4) fail("code 4 is never recorded");
    if (code != 0) {
        if (!is_message_of(code, result))
            fail("result text is not the message of its code", result);
        return;
    }
    // These two messages may come with code 0. The value is not examined then, since the text is
    // no number.
    if (result == "( fehlt" || result == "Syntaxfehler") return;
    if (!is_number_text(result))
        fail("result text with code 0 is neither a number nor a message", result);
    if (result != format_number(value))
        fail("result text is not format_number of the value", result);
    // signbit also sees the sign of -0.0 and of a NaN, which a comparison with 0 would miss.
    if (std::signbit(value) != result.starts_with('-'))
        fail("sign of the text and the value differ", result);
    if (std::isfinite(value)) {
        double read = 0.0;
        std::from_chars(result.data(), result.data() + result.size(), read);
        // Half a unit of the tenth decimal, plus a little for binary rounding: 1/3 shown as
        // 0.3333333333 is off by about 3.3e-11 and passes. The negated form also fails on NaN.
        if (!(std::fabs(read - value) <= 0.50001e-10 + std::fabs(value) * 1e-15)) {
            fail("number text does not round the value", result);
        }
    }
}

bool is_ten_decimal_text(std::string_view text) {
    const size_t start = text.starts_with('-') ? 1 : 0;
    const size_t point = text.find('.');
    // The point and ten digits make 11 characters: "-0.5000000000" has its point at index 2 and a
    // size of 13. A second point is caught by the loop.
    if (point == std::string_view::npos || point == start || text.size() != point + 11) {
        return false;
    }
    for (size_t k = start; k < text.size(); ++k) {
        if (k != point && (text[k] < '0' || text[k] > '9')) return false;
    }
    return true;
}

int compare_decimal_texts(std::string_view a, std::string_view b) {
    const bool a_negative = a.starts_with('-');
    const bool b_negative = b.starts_with('-');
    if (a_negative != b_negative) {
        return a_negative ? -1 : 1;
    }
    const std::string_view a_digits = a.substr(a_negative ? 1 : 0);
    const std::string_view b_digits = b.substr(b_negative ? 1 : 0);
    int magnitude = 0;
    // Both texts have ten decimals, so without leading zeros the longer one is larger:
    // "10.0000000000" beats "9.0000000000", although '1' sorts before '9'. For two negative texts
    // the result is flipped at the end.
    if (a_digits.size() != b_digits.size()) {
        magnitude = a_digits.size() < b_digits.size() ? -1 : 1;
    } else {
        const int c = a_digits.compare(b_digits);
        magnitude = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return a_negative ? -magnitude : magnitude;
}

void check_listed_x(std::string_view x_text, double lo, double hi, double x_min, double x_max) {
    if (!is_ten_decimal_text(x_text)) fail("x is not a ten-decimal text", x_text);
    if (hi < lo) fail("an enclosure with its ends swapped", x_text);
    if (lo < x_min || hi > x_max) fail("a point outside the range", x_text);
    // Read as a double, give or take the rounding of the text and of the ends.
    const double x = read_decimal(x_text);
    // 5e-11 is half a unit of the tenth decimal; the second term grows with the range because
    // doubles lie further apart there.
    const double slack = 5e-11 + 4e-16 * std::max(std::fabs(x_min), std::fabs(x_max));
    if (x < lo - slack || x > hi + slack) fail("x text outside its enclosure", x_text);
}

std::optional<RangeCase> take_range_case(InputReader& input) {
    // Small, so that each run ends quickly; the budget's own path is then taken often.
    const long budget = 1 + input.take_u16() % 4000;
    std::vector<std::string> texts = input.take_texts(3);
    const double x_min = read_range_text(texts[1]);
    const double x_max = read_range_text(texts[2]);
    // The negated comparison refuses NaN as well as equal or swapped ends.
    if (!(x_min < x_max) || !std::isfinite(x_min) || !std::isfinite(x_max)) return std::nullopt;
    return RangeCase{budget, std::move(texts[0]), x_min, x_max};
}

std::function<void(double)> checked_progress() {
    // std::function may be copied, and the shared pointer makes all copies compare against the
    // same last part. Repeating a part is allowed; NaN fails the negated test.
    auto done = std::make_shared<double>(0.0);
    return [done](double part) {
        if (!(part >= *done && part <= 1.0)) fail("progress outside 0..1 or going back");
        *done = part;
    };
}

}  // namespace schnittpunkt::fuzz
