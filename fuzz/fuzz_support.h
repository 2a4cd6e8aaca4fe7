#pragma once

// What every fuzz target shares: reading the input, the step budget and the result-text rules.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schnittpunkt::fuzz {

// Prints what broke and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what, std::string_view detail = {});

// Consumes the input from the front; reads past the end give zero bytes.
class InputReader {
  public:
    InputReader(const uint8_t* data, size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    uint16_t take_u16();
    double take_double();
    // The rest split at LF into exactly `count` texts; the last one keeps any further LF.
    std::vector<std::string> take_texts(size_t count);
    std::string_view rest() const { return rest_; }

  private:
    void take_bytes(void* out, size_t count);
    std::string_view rest_;
};

// The execution count of the instrumented engine code since the last reset: a deterministic
// measure of work, unlike the clock.
void reset_engine_steps();
uint64_t engine_steps();

// Fails unless the work since the last reset stays within a budget linear in `length`.
void check_linear_steps(size_t length, const char* what);

// A text that format_number writes: "-"? digits ("." digits ending in a non-zero digit)? with at
// most ten decimals, or one of "1.#INF", "-1.#INF", "1.#QNAN", "-1.#IND".
bool is_number_text(std::string_view text);

// Codes that mean "no value at this point" (an empty text from evaluate_at).
bool is_no_value_code(int32_t code);

// The message of `code` with some detail of the current evaluation where the code has one.
bool is_message_of(int32_t code, std::string_view text);

// "-"? digits "." ten digits, as the x texts of the search and the analysis are.
bool is_ten_decimal_text(std::string_view text);

// The order of two such texts, exactly (beyond 2^53 doubles would tie them); -1, 0 or 1.
// "-0.0000000000" comes before "0.0000000000": two texts of one rounded value.
int compare_decimal_texts(std::string_view a, std::string_view b);

// A listed point of the search or the analysis: its x a ten-decimal text, its enclosure
// [lo, hi] (as doubles) in order and inside the range, the text the enclosed point rounded.
void check_listed_x(std::string_view x_text, double lo, double hi, double x_min, double x_max);

// The input of a search or an analysis: a budget of 1..4000 (2 bytes), then the function, X min
// and X max, one per line; none where the callers would refuse the range.
struct RangeCase {
    long budget;
    std::string function;
    double x_min;
    double x_max;
};
std::optional<RangeCase> take_range_case(InputReader& input);

// A progress callback that fails as soon as a part leaves 0..1 or goes back.
std::function<void(double)> checked_progress();

// Checks the rules that every result of evaluate_expression obeys.
void check_expression_result(std::string_view result, double value, int32_t code);

}  // namespace schnittpunkt::fuzz
