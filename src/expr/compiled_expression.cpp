/*
 * Turns an expression in one variable into programs of ops and decides how each point runs.
 * compile lower-cases the text, builds the main way and sets run_main_ to the fused, plain or full
 * run; further ways are compiled by branch_for when a check first asks for them. run_at_point puts
 * the point text behind the expression in lowered_ and keeps a second way for it until that text
 * changes. append_result_text reads left_over_, so it belongs after the run whose result it writes
 * and before the next one.
 */
#include "expr/compiled_expression.h"

#include <algorithm>
#include <utility>

#include "expr/error_code.h"
#include "expr/format_number.h"
#include "expr/lower_case.h"
#include "expr/program_emitter.h"
#include "expr/program_run.h"
#include "expr/token_stream.h"

namespace schnittpunkt {

// Deeper nesting is refused before parsing, as the text would be.
constexpr int32_t kMaxNesting = 1000;

namespace {

// The nesting of the text with the numbers written in: each variable adds a level where it stands.
int32_t deepest_nesting(std::string_view text, std::span<const uint32_t> variable_positions) {
    // For "(x+(x))" the first x stands at depth 1 and counts 2, the second at depth 2 and counts
    // 3, so the result is 3.
    int32_t depth = 0;
    int32_t deepest = 0;
    for (TokenStream tokens(text, variable_positions); !(tokens.current().role & kRoleEnd);
         tokens.advance()) {
        const char c = tokens.current().single;
        if (tokens.at_variable()) {
            deepest = std::max(deepest, depth + 1);
        } else if (c == '(') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ')' && depth > 0) {
            // A surplus ")" leaves the depth at 0; going negative would hide levels opened after
            // it.
            --depth;
        }
    }
    return deepest;
}

// The op that does a square of the variable and then the constant op next, or SquareVariable
// where next does not fuse.
OpCode squared_then(OpCode next) {
    switch (next) {
        case OpCode::AddConstant:
            return OpCode::SquareVariableAddConstant;
        case OpCode::SubtractConstant:
            return OpCode::SquareVariableSubtractConstant;
        case OpCode::MultiplyConstant:
            return OpCode::SquareVariableMultiplyConstant;
        case OpCode::DivideConstant:
            return OpCode::SquareVariableDivideConstant;
        default:
            return OpCode::SquareVariable;
    }
}

// Plain ops with each x^2 and the constant op after it as one op, a dispatch less a point; none
// where nothing fuses.
OpList fuse_squares(const OpList& ops) {
    OpList fused;
    bool any = false;
    for (size_t i = 0; i < ops.size(); ++i) {
        Op& op = fused.emplace_back() = ops[i];
        // The last op has nothing after it to fuse with, and the test keeps ops[i + 1] in range.
        if (op.code != OpCode::SquareVariable || i + 1 == ops.size()) continue;
        const OpCode code = squared_then(ops[i + 1].code);
        // Here SquareVariable means that nothing fuses; the copy stays as it is and the next pass
        // copies the following op.
        if (code == OpCode::SquareVariable) continue;
        op.code = code;
        // Takes over the constant and steps past its op: SquareVariable, AddConstant 3,
        // SubtractConstant 1 becomes SquareVariableAddConstant 3, SubtractConstant 1.
        op.number = ops[++i].number;
        any = true;
    }
    if (!any) return OpList{};
    fused.shrink_to_fit();
    return fused;
}

}  // namespace

CompiledExpression::Outcome CompiledExpression::run_plain_main(CompiledExpression& program,
                                                               double x) {
    return program.run_plain(program.main_, x);
}

CompiledExpression::Outcome CompiledExpression::run_fused_main(CompiledExpression& program,
                                                               double x) {
    // compile fills only the ops of fused_main_; the left-over character still comes from main_.
    return program.run_plain(program.fused_main_, x);
}

CompiledExpression::Outcome CompiledExpression::run_full_main(CompiledExpression& program,
                                                              double x) {
    return program.run_way<double>(program.main_, false, x, program.stack_);
}

// Branches compiled at most; a point that needs another takes the text.
constexpr size_t kMaxBranches = 16;

// A recorded_check of -1 asks for the way on which no check finds an error; otherwise it is the
// number of the check that found one.
Way CompiledExpression::compile_way(int64_t recorded_check, size_t* resume, bool at_point) const {
    return schnittpunkt::compile_way(lowered_, expression_size_, variable_positions_,
                                     recorded_check, resume, at_point);
}

void CompiledExpression::compile(std::string_view expression,
                                 std::span<const size_t> variable_positions) {
    lower_case_into(expression, lowered_);
    // Marks where the expression ends in lowered_, since run_at_point later appends behind it and
    // cuts back to this size.
    expression_size_ = lowered_.size();
    variable_positions_.assign(variable_positions.begin(), variable_positions.end());
    branches_.clear();
    point_main_ = Way{};
    point_branches_.clear();
    // Without this an empty point would equal the empty tail behind a new expression and run the
    // cleared point_main_.
    has_point_ = false;
    // The nesting pass scans with the engine's one scanner before the compiler's own scan.
    if (deepest_nesting(lowered_, variable_positions_) > kMaxNesting) {
        // A nesting of 1000 still compiles; 1001 gets the refusing way and never reaches the
        // compiler.
        main_ = refused_way();
    } else {
        main_ = compile_way(-1, nullptr, false);
    }
    left_over_ = main_.left_over;  // where a plain run leaves it
    const bool plain =
        !main_.needs_text && std::all_of(main_.ops.begin(), main_.ops.end(),
                                         [](const Op& op) { return is_plain(op.code); });
    fused_main_.ops = plain ? fuse_squares(main_.ops) : OpList{};
    if (!plain) {
        run_main_ = run_full_main;
    } else {
        run_main_ = fused_main_.ops.empty() ? run_plain_main : run_fused_main;
    }
    stack_.clear();
    reserve_stack(stack_, main_.deepest_stack);
    blocks_ready_ = false;
}

// Main and point ways have separate lists, because the same check number means a different place
// in each.
const Way* CompiledExpression::branch_for(uint32_t check, bool at_point) {
    std::vector<Branch>& branches = at_point ? point_branches_ : branches_;
    for (const Branch& branch : branches) {
        if (branch.check == check) return &branch.way;
    }
    if (branches.size() >= kMaxBranches) return nullptr;
    size_t resume = 0;
    Way way = compile_way(check, &resume, at_point);
    // push_back may move the elements, so a pointer from an earlier call for the same list must
    // not be used after this.
    branches.push_back(Branch{check, std::move(way)});
    return &branches.back().way;
}

CompiledExpression::Outcome CompiledExpression::run_at_point(std::string_view point) {
    const std::string_view compiled_point = std::string_view(lowered_).substr(expression_size_);
    if (!has_point_ || compiled_point != point) {
        // Drops the former point first: "x^2" with "3" behind it goes back to "x^2" before "-1" is
        // appended. The ops hold names as offsets, so main_ stays valid even if the buffer moves,
        // but compiled_point and earlier detail() views do not.
        lowered_.resize(expression_size_);
        lowered_.append(point);
        // These ways were compiled for the former point text.
        point_branches_.clear();
        point_main_ = compile_way(-1, nullptr, true);
        reserve_stack(stack_, point_main_.deepest_stack);
        has_point_ = true;
    }
    return run_way<double>(point_main_, true, 0.0, stack_);
}

void CompiledExpression::append_result_text(std::string& out, int32_t code, double value,
                                            std::string_view detail) const {
    // A recorded code wins over a left-over character, and that wins over the number: code 0 with
    // value 5 and ")" left over gives the error message, not "5".
    if (code != 0) {
        append_error_message(out, code, detail);
    } else if (left_over_ == ')') {
        append_error_message(out, ErrorMissingOpenParen, {});
    } else if (left_over_ == ',') {
        append_error_message(out, ErrorSyntax, {});
    } else {
        append_formatted_number(out, value);
    }
}

}  // namespace schnittpunkt
