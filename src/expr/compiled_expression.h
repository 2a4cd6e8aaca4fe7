#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace schnittpunkt {

struct BuiltinFunction;

// A function of one variable read once and then evaluated at many points without text: a
// program for a value stack that takes the parser's way through the tokens of the expression,
// with the variable standing where the number written in its place would stand. A run gives
// the value, code, error detail and result text that evaluating the text with the number written
// in would give. Where that way turns on an error recorded at run time in a manner the program
// does not follow, or steps into the written number after a syntax error, the run declines and
// the point takes the text.
class CompiledExpression {
public:
    // expression as remembered (any case); variable_positions: where its tokens stand as the
    // variable, as find_variable_occurrences gives them.
    void compile(std::string_view expression, std::span<const size_t> variable_positions);

    // False when this point needs the text: then nothing was changed that evaluating the text
    // does not set again. Otherwise the value and the code, which is also recorded in the engine.
    bool run(double x, double& value, int32_t& code);

    // The result text of a run that gave value and code, appended to out as evaluate_expression
    // writes it.
    void append_result_text(std::string& out, int32_t code, double value) const;

private:
    enum class OpCode : uint8_t;
    struct Op {
        OpCode code;
        uint8_t error;      // the code an op records
        uint32_t count;     // arguments of a call
        uint32_t name_offset;  // the name or token shown as detail, in lowered_
        uint32_t name_size;    // 0: the op stores no detail
        union {
            double number;
            const BuiltinFunction* function;
        };
    };
    friend class ExpressionCompiler;

    std::string_view name_of(const Op& op) const { return {lowered_.data() + op.name_offset, op.name_size}; }

    std::vector<Op> ops_;
    std::string lowered_;         // the expression lower-cased; the ops' names point into it
    std::vector<double> stack_;   // sized for the deepest point of the program
    char left_over_ = '\0';       // the token the parser stops at: ")" or "," make a message
    bool needs_text_ = false;     // every point takes the text
};

}  // namespace schnittpunkt
