#include "expr/parser.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "expr/builtin_functions.h"
#include "expr/error_code.h"
#include "expr/eval_context.h"
#include "expr/number_literal.h"
#include "expr/operators.h"

namespace schnittpunkt {
namespace {

// The leaves of the grammar stay out of line, so that their locals do not enlarge the frames
// that a nested parenthesis stacks up.
#define SCHNITTPUNKT_LEAF [[gnu::noinline]]
// The levels between two parentheses, each called from one place, fold into one frame.
#define SCHNITTPUNKT_LEVEL [[gnu::always_inline]] inline

const Token& current() {
    EvalContext& context = eval_context();
    return context.tokens[static_cast<size_t>(context.cursor)];
}

void advance() {
    token_cursor(1, -1);
}

bool is_char(const Token& token, char c) {
    return token.single == c;
}

bool has_role(const Token& token, uint8_t role) {
    return (token.role & role) != 0;
}

bool is_sign(const Token& token) {
    return has_role(token, kRoleSign);
}

bool error_recorded() {
    return eval_error(-1) != 0;
}

SCHNITTPUNKT_LEVEL double parse_sum();
SCHNITTPUNKT_LEVEL double parse_term();
SCHNITTPUNKT_LEVEL double parse_unary();
SCHNITTPUNKT_LEVEL double parse_power();
SCHNITTPUNKT_LEVEL double parse_factor();

// {"+" | "-"}: true when the chain holds an odd number of "-".
bool read_sign_chain() {
    bool negated = false;
    for (const Token* token = &current(); is_sign(*token); token = &current()) {
        if (token->text[0] == '-') negated = !negated;
        advance();
    }
    return negated;
}

// [sign] digits after an exponent mark, as the factor pow(10, ±digits); nothing when the digits
// are missing. The cursor is left on the digits (or on whatever stands in their place).
std::optional<double> read_power_of_ten() {
    const Token& token = current();
    if (token.kind == TokenKind::Digits) return std::pow(10.0, read_digit_run(token.text));
    if (!is_sign(token)) return std::nullopt;
    const double sign = token.text[0] == '-' ? -1.0 : 1.0;
    advance();
    const Token& digits = current();
    if (digits.kind != TokenKind::Digits) return std::nullopt;
    return std::pow(10.0, sign * read_digit_run(digits.text));
}

// digits "." (digits | "e" [sign] digits), cursor on the point.
double read_after_point(std::string_view integer) {
    const Token& point = current();
    advance();
    const Token& token = current();
    double value = 0.0;
    if (token.kind == TokenKind::Digits) {
        value = read_decimal_fraction(integer, point.text, token.text);
    } else if (is_char(token, 'e')) {
        advance();
        const std::optional<double> scale = read_power_of_ten();
        if (scale) {
            value = read_digit_run(integer) * *scale;
        } else {
            eval_error(ErrorMissingOperator);
        }
    } else {
        eval_error(ErrorBadDecimal);
    }
    advance();  // past the fraction or exponent digits, or whatever stands in their place
    return value;
}

// number := digits [ "." (digits | "e" [sign] digits) ]
SCHNITTPUNKT_LEAF double parse_number() {
    const std::string_view integer = current().text;
    advance();
    if (is_char(current(), '.')) return read_after_point(integer);
    return read_digit_run(integer);
}

// hex := "$" hexdigits
SCHNITTPUNKT_LEAF double parse_hex() {
    const std::string_view text = current().text;
    advance();
    const std::optional<double> value =
        text.size() > 1 ? read_hex_digits(text.substr(1)) : std::nullopt;
    if (!value) eval_error(ErrorBadHex);
    return value.value_or(0.0);
}

SCHNITTPUNKT_LEAF void push_argument(double value) {
    eval_context().arguments.push_back(value);
}

// After the last argument: the ")" check, then the call with the arguments from first on.
SCHNITTPUNKT_LEAF double finish_call(std::string_view name, size_t first) {
    if (!is_char(current(), ')') && !error_recorded()) eval_error(ErrorMissingCloseParen);
    advance();
    std::vector<double>& arguments = eval_context().arguments;
    // Called even after errors in the arguments: a function's own errors overwrite them.
    int32_t code = 0;
    const double value =
        call_function(name, ArgumentList(arguments.data() + first, arguments.size() - first), code);
    arguments.resize(first);
    if (code != 0) {
        if (detail_is_function_name(code)) eval_error_detail(name);
        eval_error(code);
    }
    return value;
}

// call := name "(" comparison { "," comparison } ")"
SCHNITTPUNKT_LEAF double parse_call(std::string_view name) {
    const size_t first = eval_context().arguments.size();
    do {
        advance();  // past "(" or ","
        push_argument(parse_comparison());
    } while (is_char(current(), ','));
    return finish_call(name, first);
}

// name := identifier [ call ]
SCHNITTPUNKT_LEAF double parse_name() {
    const std::string_view name = current().text;
    advance();
    if (is_char(current(), '(')) return parse_call(name);
    return lookup_constant(name);
}

// parenthesis := "(" comparison ")"
SCHNITTPUNKT_LEAF double parse_parenthesis() {
    advance();
    const double value = parse_comparison();
    if (!is_char(current(), ')') && !error_recorded()) eval_error(ErrorMissingCloseParen);
    advance();
    return value;
}

bool ends_follow_check(const Token& token) {
    return has_role(token, kRoleEnd | kRoleOperatorText) || error_recorded();
}

// An operand directly after an operand, or a token that means nothing after one.
SCHNITTPUNKT_LEAF void reject_follower(const Token& token) {
    const bool operand = token.kind == TokenKind::Digits || token.kind == TokenKind::HexLiteral ||
                         token.kind == TokenKind::Identifier || is_char(token, '(');
    if (operand) {
        eval_error(ErrorMissingOperator);
        return;
    }
    eval_error(ErrorUnknownOperator);
    eval_error_detail(token.text);
}

// "e" [sign] digits after an operand, cursor on the "e".
SCHNITTPUNKT_LEAF double scale_by_exponent(double value) {
    advance();
    const std::optional<double> scale = read_power_of_ten();
    if (scale) {
        value *= *scale;
    } else {
        eval_error(ErrorMissingOperator);
    }
    advance();
    return value;
}

// What may follow an operand: an operator, the end, or an exponent "e" [sign] digits, which
// scales any operand ("(2)e3" is 2000). The token after an exponent is checked once more.
double follow_check(double value) {
    if (ends_follow_check(current())) return value;
    if (is_char(current(), 'e')) {
        value = scale_by_exponent(value);
        if (ends_follow_check(current())) return value;
    }
    reject_follower(current());
    return value;
}

// factor := (number | hex | name | parenthesis) [ "e" [sign] digits ]
SCHNITTPUNKT_LEVEL double parse_factor() {
    const Token& token = current();
    double value = 0.0;
    switch (token.kind) {
        case TokenKind::Digits:
            value = parse_number();
            break;
        case TokenKind::HexLiteral:
            value = parse_hex();
            break;
        case TokenKind::Identifier:
            value = parse_name();
            break;
        default:
            if (is_char(token, '(')) {
                value = parse_parenthesis();
            } else {
                eval_error(ErrorSyntax);  // cannot begin an operand; the cursor stays
            }
            break;
    }
    return follow_check(value);
}

SCHNITTPUNKT_LEAF void push_power_operand(double value, bool negated) {
    eval_context().power_operands.push_back({value, negated});
}

// base ^ (±(o1 ^ (±(o2 ^ ...)))) over the operands from first on, evaluated from the right.
SCHNITTPUNKT_LEAF double fold_power_chain(double base, size_t first) {
    std::vector<EvalContext::PowerOperand>& chain = eval_context().power_operands;
    size_t index = chain.size();
    double value = chain[index - 1].value;
    while (index > first) {
        --index;
        if (chain[index].negated) value = -value;
        const double left = index > first ? chain[index - 1].value : base;
        value = apply_operator("^", left, value);
    }
    chain.resize(first);
    return value;
}

// "^" unary { "^" unary } after a base, cursor on the first "^". A chain a ^ -b ^ c is read in
// one loop and folded from the right, a ^ (-(b ^ c)); a single "^", the usual case, needs no
// chain.
// An operand after "^" in a frame of its own, so that the frame of the chain stays small.
SCHNITTPUNKT_LEAF double parse_exponent_operand() {
    return parse_factor();
}

SCHNITTPUNKT_LEAF double parse_exponents(double base) {
    advance();
    const bool negated = read_sign_chain();
    const double operand = parse_exponent_operand();
    if (!is_char(current(), '^')) return apply_operator("^", base, negated ? -operand : operand);
    const size_t first = eval_context().power_operands.size();
    push_power_operand(operand, negated);
    while (is_char(current(), '^')) {
        advance();
        const bool next_negated = read_sign_chain();
        push_power_operand(parse_exponent_operand(), next_negated);
    }
    return fold_power_chain(base, first);
}

// power := factor [ "^" unary ]
SCHNITTPUNKT_LEVEL double parse_power() {
    const double base = parse_factor();
    if (!is_char(current(), '^')) return base;
    return parse_exponents(base);
}

// unary := { "+" | "-" } power   (each "-" flips the sign, so -0 stays -0)
SCHNITTPUNKT_LEVEL double parse_unary() {
    const bool negated = read_sign_chain();
    const double value = parse_power();
    return negated ? -value : value;
}

// apply_operator for the operators of a sum or term, with "+", "-" and "*" (which cannot fail)
// worked out in place.
double combine(std::string_view op, double left, double right) {
    if (error_recorded()) return left;
    switch (op[0]) {
        case '+':
            return left + right + 0.0;
        case '-':
            return left - right + 0.0;
        case '*':
            return left * right;
        default:
            return apply_operator(op, left, right);
    }
}

// term := unary { ("*" | "/" | ":") unary }   (left to right)
SCHNITTPUNKT_LEVEL double parse_term() {
    std::string_view op;  // empty before the first operand
    double left = 0.0;
    for (;;) {
        const double right = parse_unary();
        left = op.empty() ? right : combine(op, left, right);
        const Token& token = current();
        if (!has_role(token, kRoleTermOperator)) return left;
        op = token.text;
        advance();
    }
}

// sum := term { ("+" | "-") term }
SCHNITTPUNKT_LEVEL double parse_sum() {
    std::string_view op;  // empty before the first operand
    double left = 0.0;
    for (;;) {
        const double right = parse_term();
        left = op.empty() ? right : combine(op, left, right);
        const Token& token = current();
        if (!is_sign(token)) return left;
        op = token.text;
        advance();
    }
}

}  // namespace

// comparison := sum { relop sum }
double parse_comparison() {
    std::string_view op;  // empty before the first operand
    double left = 0.0;
    for (;;) {
        const double right = parse_sum();
        left = op.empty() ? right : apply_operator(op, left, right);
        const Token& token = current();
        if (!has_role(token, kRoleRelational)) return left;
        op = token.text;
        advance();
    }
}

}  // namespace schnittpunkt
