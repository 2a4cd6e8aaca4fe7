#include "expr/parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "expr/builtin_functions.h"
#include "expr/grammar.h"
#include "expr/number_rules.h"

namespace schnittpunkt {
namespace {

// The tokens of the context at its cursor; a text has no variable.
class TextTokens {
  public:
    explicit TextTokens(EvalContext& context) : context_(context) {}
    const Token& look() const { return context_.current_token(); }
    bool is(char c) const { return look().single == c; }
    bool has_role(uint8_t role) const { return (look().role & role) != 0; }
    void advance() { context_.advance_token(); }
    static constexpr bool at_variable() { return false; }
    static void skip_variable() {}

  private:
    EvalContext& context_;
};

// The evaluating backend: works out each value as the grammar reads it, over doubles, and
// answers what it knows of the error state from the code recorded so far.
class TextEvaluation {
  public:
    using Value = double;
    using Tokens = TextTokens;

    explicit TextEvaluation(EvalContext& context) : context_(context), tokens_(context) {}
    Tokens& tokens() { return tokens_; }

    static double number(double value) { return value; }
    static double variable() { return 0.0; }  // never reached: a text has no variable
    static double negate(double value) { return -value; }
    static double scale(double value, double factor) { return value * factor; }

    // Once any error is recorded an operator gives its left operand and records nothing, so the
    // first failure of a chain is the one reported.
    double binary(Operator op, double left, double right) {
        if (context_.error_recorded()) return left;
        int32_t code = 0;
        const double value = apply_binary(op, left, right, code);
        if (code != 0) context_.record_error(code);
        return value;
    }
    double unknown_operator(std::string_view op, double left, double) {
        if (!context_.error_recorded()) record(ErrorUnknownOperator, op);
        return left;
    }

    size_t begin_call() const { return context_.arguments.size(); }
    [[gnu::noinline]] void argument(size_t, double value) { context_.arguments.push_back(value); }
    [[gnu::noinline]] double call(std::string_view name, size_t first, size_t) {
        std::vector<double>& arguments = context_.arguments;
        int32_t code = 0;
        const double value = call_function(
            name, ArgumentList(arguments.data() + first, arguments.size() - first), code);
        arguments.resize(first);
        if (code != 0) record(code, detail_is_function_name(code) ? name : std::string_view());
        return value;
    }

    size_t begin_chain(double operand, bool negated) {
        const size_t first = context_.power_operands.size();
        chain_operand(first, operand, negated);
        return first;
    }
    void chain_operand(size_t, double operand, bool negated) {
        context_.power_operands.push_back({operand, negated});
    }
    // base ^ (±(o1 ^ (±(o2 ^ ...)))) over the operands from first on, evaluated from the right.
    double fold_chain(double base, size_t first) {
        std::vector<EvalContext::PowerOperand>& chain = context_.power_operands;
        size_t index = chain.size();
        double value = chain[index - 1].value;
        while (index > first) {
            --index;
            if (chain[index].negated) value = -value;
            const double left = index > first ? chain[index - 1].value : base;
            value = binary(Operator::Power, left, value);
        }
        chain.resize(first);
        return value;
    }

    void record(int32_t code, std::string_view detail = {}) {
        context_.set_error_detail(detail);
        context_.record_error(code);
    }
    void record_if_clear(int32_t code, std::string_view detail = {}) {
        if (!context_.error_recorded()) record(code, detail);
    }
    Knowledge known() const {
        return context_.error_recorded() ? Knowledge::Recorded : Knowledge::Clear;
    }
    static constexpr bool check_before_exponent() { return true; }

  private:
    EvalContext& context_;
    Tokens tokens_;
};

}  // namespace

double parse_comparison(EvalContext& context) {
    TextEvaluation evaluation(context);
    return Grammar<TextEvaluation>(evaluation).comparison();
}

}  // namespace schnittpunkt
