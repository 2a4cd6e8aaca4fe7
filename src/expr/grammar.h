#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "expr/constants.h"
#include "expr/error_code.h"
#include "expr/number_literal.h"
#include "expr/operator_table.h"
#include "expr/token.h"

namespace schnittpunkt {

// What a backend knows, at a point of the walk, of the error recorded by then: the evaluating
// backend knows it (Clear or Recorded), the emitting one knows it only where no op before could
// have recorded one.
enum class Knowledge { Clear, Maybe, Recorded };

// The leaves of the grammar stay out of line, so that their locals do not enlarge the frames
// that a nested parenthesis stacks up.
#define SCHNITTPUNKT_LEAF [[gnu::noinline]]
// The levels between two parentheses, each called from one place, fold into one frame.
#define SCHNITTPUNKT_LEVEL [[gnu::always_inline]] inline

// The language's grammar, written once: recursive descent over a backend's tokens, which
// evaluates the text as it reads (the reference) or emits the program that computes the same.
// Errors are recorded and the walk goes on with substitute values; only a parenthesis or a call
// recurses, so the depth is bounded by the nesting of the text.
//
// The backend gives:
//   Value                                   a number now, or nothing while emitting
//   tokens(): look(), is(c), has_role(r), advance(), at_variable(), skip_variable()
//                                           (a variable stands for the "(" number ")" written
//                                           in its place, and looks like its "(")
//   number(d), variable(), negate(v), scale(v, factor), binary(op, l, r),
//   unknown_operator(text, l, r)            values and operators
//   begin_call(), argument(mark, v), call(name, mark, count)
//   begin_chain(v, negated), chain_operand(chain, v, negated), fold_chain(base, chain)
//   record(code, detail), record_if_clear(code, detail), known()
//   check_before_exponent()                 false where the walk stops at an exponent (the
//                                           emitting backend's way from a check on)
template <class Backend>
class Grammar {
  public:
    using Value = typename Backend::Value;

    explicit Grammar(Backend& backend) : b_(backend), tokens_(backend.tokens()) {}

    // comparison := sum { relop sum }   (entry level, cursor at the first token)
    Value comparison() {
        Value left = sum();
        while (tokens_.has_role(kRoleRelational)) {
            const std::string_view op = tokens_.look().text;
            advance();
            const Value right = sum();
            left = relation(op, left, right);
        }
        return left;
    }

  private:
    const Token& look() const { return tokens_.look(); }
    bool is(char c) const { return tokens_.is(c); }
    void advance() { tokens_.advance(); }

    // relop := "<" | "=" | ">" | "<>" | "<=" | ">="   ("=<" is one token and no operator)
    SCHNITTPUNKT_LEAF Value relation(std::string_view op, Value left, Value right) {
        if (const std::optional<Operator> known = find_operator(op)) {
            return b_.binary(*known, left, right);
        }
        return b_.unknown_operator(op, left, right);
    }

    // sum := term { ("+" | "-") term }
    SCHNITTPUNKT_LEVEL Value sum() {
        Value left = term();
        while (tokens_.has_role(kRoleSign)) {
            const Operator op = look().single == '+' ? Operator::Add : Operator::Subtract;
            advance();
            const Value right = term();
            left = b_.binary(op, left, right);
        }
        return left;
    }

    // term := unary { ("*" | "/" | ":") unary }   (left to right)
    SCHNITTPUNKT_LEVEL Value term() {
        Value left = unary();
        while (tokens_.has_role(kRoleTermOperator)) {
            const Operator op = look().single == '*' ? Operator::Multiply : Operator::Divide;
            advance();
            const Value right = unary();
            left = b_.binary(op, left, right);
        }
        return left;
    }

    // unary := { "+" | "-" } power   (each "-" flips the sign, so -0 stays -0)
    SCHNITTPUNKT_LEVEL Value unary() {
        const bool negated = sign_chain();
        const Value value = power();
        return negated ? b_.negate(value) : value;
    }

    // {"+" | "-"}: true when the chain holds an odd number of "-".
    bool sign_chain() {
        bool negated = false;
        while (tokens_.has_role(kRoleSign)) {
            if (look().text[0] == '-') negated = !negated;
            advance();
        }
        return negated;
    }

    // power := factor [ "^" unary ]
    SCHNITTPUNKT_LEVEL Value power() {
        const Value base = factor();
        if (!is('^')) return base;
        return exponents(base);
    }

    // An operand after "^" in a frame of its own, so that the frame of the chain stays small.
    SCHNITTPUNKT_LEAF Value exponent_operand() { return factor(); }

    // "^" unary { "^" unary } after a base, cursor on the first "^". A chain a ^ -b ^ c is read
    // in one loop and folded from the right, a ^ (-(b ^ c)); a single "^", the usual case,
    // needs no chain.
    SCHNITTPUNKT_LEAF Value exponents(Value base) {
        advance();
        const bool negated = sign_chain();
        const Value operand = exponent_operand();
        if (!is('^'))
            return b_.binary(Operator::Power, base, negated ? b_.negate(operand) : operand);
        auto chain = b_.begin_chain(operand, negated);
        while (is('^')) {
            advance();
            const bool next_negated = sign_chain();
            b_.chain_operand(chain, exponent_operand(), next_negated);
        }
        return b_.fold_chain(base, chain);
    }

    // factor := (number | hex | name | parenthesis) [ "e" [sign] digits ]
    SCHNITTPUNKT_LEVEL Value factor() {
        Value value;
        if (tokens_.at_variable()) {
            value = b_.variable();
            tokens_.skip_variable();
            return follow_check(value);
        }
        switch (look().kind) {
            case TokenKind::Digits:
                value = number();
                break;
            case TokenKind::HexLiteral:
                value = hex();
                break;
            case TokenKind::Identifier:
                value = name();
                break;
            default:
                if (is('(')) {
                    value = parenthesis();
                } else {
                    b_.record(ErrorSyntax);  // cannot begin an operand; the cursor stays
                    value = b_.number(0.0);
                }
                break;
        }
        return follow_check(value);
    }

    // number := digits [ "." (digits | "e" [sign] digits) ]
    SCHNITTPUNKT_LEAF Value number() {
        const std::string_view integer = look().text;
        advance();
        if (is('.')) return after_point(integer);
        return b_.number(read_digit_run(integer));
    }

    // digits "." (digits | "e" [sign] digits), cursor on the point.
    SCHNITTPUNKT_LEAF Value after_point(std::string_view integer) {
        const Token point = look();
        advance();
        const Token token = look();
        Value value;
        if (token.kind == TokenKind::Digits) {
            value = b_.number(read_decimal_fraction(integer, point.text, token.text));
        } else if (token.single == 'e') {
            advance();
            const std::optional<double> scale = power_of_ten();
            if (scale) {
                value = b_.number(read_digit_run(integer) * *scale);
            } else {
                b_.record(ErrorMissingOperator);
                value = b_.number(0.0);
            }
        } else {
            b_.record(ErrorBadDecimal);
            value = b_.number(0.0);
        }
        advance();  // past the fraction or exponent digits, or whatever stands in their place
        return value;
    }

    // [sign] digits after an exponent mark, as the factor pow(10, ±digits); nothing when the
    // digits are missing. The cursor is left on the digits (or on whatever stands in their
    // place).
    std::optional<double> power_of_ten() {
        const Token& token = look();
        if (token.kind == TokenKind::Digits) return std::pow(10.0, read_digit_run(token.text));
        if (!(token.role & kRoleSign)) return std::nullopt;
        const double sign = token.text[0] == '-' ? -1.0 : 1.0;
        advance();
        const Token& digits = look();
        if (digits.kind != TokenKind::Digits) return std::nullopt;
        return std::pow(10.0, sign * read_digit_run(digits.text));
    }

    // hex := "$" hexdigits
    SCHNITTPUNKT_LEAF Value hex() {
        const std::string_view text = look().text;
        advance();
        const std::optional<double> value =
            text.size() > 1 ? read_hex_digits(text.substr(1)) : std::nullopt;
        if (!value) b_.record(ErrorBadHex);
        return b_.number(value.value_or(0.0));
    }

    // name := identifier [ call ]
    SCHNITTPUNKT_LEAF Value name() {
        const std::string_view name = look().text;
        advance();
        if (is('(')) return call(name);
        if (const std::optional<double> value = constant_value(name)) return b_.number(*value);
        b_.record(ErrorUnknownConstant, name);
        return b_.number(0.0);
    }

    // call := name "(" comparison { "," comparison } ")"
    // A variable right after the name is "(" number ")": its one argument, and its ")" closes
    // the call. The function is called even after errors in the arguments: its own errors
    // overwrite them.
    SCHNITTPUNKT_LEAF Value call(std::string_view name) {
        auto arguments = b_.begin_call();
        size_t count = 0;
        if (tokens_.at_variable()) {
            b_.argument(arguments, b_.variable());
            tokens_.skip_variable();
            count = 1;
        } else {
            do {
                advance();  // past "(" or ","
                b_.argument(arguments, comparison());
                ++count;
            } while (is(','));
            if (!is(')')) b_.record_if_clear(ErrorMissingCloseParen);
            advance();
        }
        return b_.call(name, arguments, count);
    }

    // parenthesis := "(" comparison ")"
    SCHNITTPUNKT_LEAF Value parenthesis() {
        advance();
        const Value value = comparison();
        if (!is(')')) b_.record_if_clear(ErrorMissingCloseParen);
        advance();
        return value;
    }

    bool ends_follow_check() const {
        return (look().role & (kRoleEnd | kRoleOperatorText)) != 0 ||
               b_.known() == Knowledge::Recorded;
    }

    // What may follow an operand: an operator, the end, or an exponent "e" [sign] digits, which
    // scales any operand ("(2)e3" is 2000). The token after an exponent is checked once more.
    // The exponent is read only while no error is recorded.
    Value follow_check(Value value) {
        if (ends_follow_check()) return value;
        if (look().single == 'e') {
            if (!b_.check_before_exponent()) return value;
            value = scale_by_exponent(value);
            if (ends_follow_check()) return value;
        }
        reject_follower(look());
        return value;
    }

    // "e" [sign] digits after an operand, cursor on the "e".
    SCHNITTPUNKT_LEAF Value scale_by_exponent(Value value) {
        advance();
        const std::optional<double> scale = power_of_ten();
        if (scale) {
            value = b_.scale(value, *scale);
        } else {
            b_.record(ErrorMissingOperator);
        }
        advance();
        return value;
    }

    // An operand directly after an operand, or a token that means nothing after one.
    SCHNITTPUNKT_LEAF void reject_follower(const Token& token) {
        const bool operand = token.kind == TokenKind::Digits ||
                             token.kind == TokenKind::HexLiteral ||
                             token.kind == TokenKind::Identifier || token.single == '(';
        if (operand) {
            b_.record_if_clear(ErrorMissingOperator);
        } else {
            b_.record_if_clear(ErrorUnknownOperator, token.text);
        }
    }

    Backend& b_;
    typename Backend::Tokens& tokens_;
};

}  // namespace schnittpunkt
