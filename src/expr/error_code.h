#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace schnittpunkt {

// The outcome of an evaluation: 0 for none, otherwise the first (or last overwriting) failure.
enum ErrorCode : int32_t {
    ErrorNone = 0,
    ErrorSyntax = 1,
    ErrorMissingOperator = 2,
    ErrorMissingCloseParen = 3,
    ErrorMissingOpenParen = 4,
    ErrorUnknownOperator = 5,
    ErrorUnknownFunction = 6,
    ErrorUnknownConstant = 7,
    ErrorBadDecimal = 8,
    ErrorBadHex = 9,
    ErrorArgumentCount = 10,
    ErrorNegativeBase = 11,
    ErrorDivisionByZero = 12,
    ErrorZeroPowerZero = 13,
    ErrorSqrtNegative = 14,
    ErrorLogNonPositive = 15,
    ErrorLogBase = 16,
    ErrorArgumentTooLarge = 17,
    ErrorTanPole = 18,
    ErrorAbsAboveOne = 19,
    ErrorNestingTooDeep = 20,
};

constexpr int32_t kLastErrorCode = ErrorNestingTooDeep;

// The German message of a code, with the detail of eval_context() put behind (codes 5, 6, 7) or
// in front of it (10, 17, 19). Codes outside 1..20 give an empty text. Windows-1252 bytes.
std::string error_message(int32_t code);

// The message with the given detail, appended to out, so that the evaluation path reuses one
// buffer.
void append_error_message(std::string& out, int32_t code, std::string_view detail);

// Codes meaning "the expression has no value at this point" (a gap in a curve), as opposed to
// "the expression is wrongly written".
constexpr bool means_no_value(int32_t code) {
    switch (code) {
        case ErrorNegativeBase:
        case ErrorDivisionByZero:
        case ErrorZeroPowerZero:
        case ErrorSqrtNegative:
        case ErrorLogNonPositive:
        case ErrorLogBase:
        case ErrorArgumentTooLarge:
        case ErrorTanPole:
        case ErrorAbsAboveOne:
            return true;
        default:
            return false;
    }
}

}  // namespace schnittpunkt
