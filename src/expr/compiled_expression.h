#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/program.h"

namespace schnittpunkt {

// The code of a run that gave nothing: the point needs the text.
constexpr int32_t kRunNeedsText = -1;

// What a run gives: the value and the code, or kRunNeedsText (so that a caller tests one code
// for the usual point).
template <class Number>
struct RunOutcome {
    Number value;
    int32_t code;

    bool ran() const { return code != kRunNeedsText; }
};

// A function of one variable read once and then evaluated at many points without text: a
// program for a value stack that takes the grammar's way through the tokens of the expression,
// with the variable standing where the number written in its place would stand. A run gives
// the value, code, error detail and result text that evaluating the text with the number written
// in would give. Where that way turns on an error recorded at run time (an exponent after an
// operand is read only while no error is recorded), the program checks and, where the error is
// there, goes on in a second way compiled for it when it is first needed. Only where the grammar
// would step into the written number after a syntax error does the point need the text, or a
// program compiled for the point text that is written in. A program is used by one thread at a
// time; it records nothing outside itself.
class CompiledExpression {
  public:
    using Outcome = RunOutcome<double>;

    // expression as remembered (any case); variable_positions: where its tokens stand as the
    // variable, as find_variable_occurrences gives them.
    void compile(std::string_view expression, std::span<const size_t> variable_positions);

    Outcome run(double x) { return run_main_(*this, x); }

    // The same over another number type (number_rules.h), with a stack of the caller's.
    template <class Number>
    RunOutcome<Number> run_over(const Number& x, std::vector<Number>& stack) {
        reserve_stack(stack, main_.deepest_stack);
        return run_way<Number>(main_, false, x, stack);
    }

    // The same where run needs the text, for the point text that evaluate_at writes in: the
    // program for it is compiled when the point text changes. Nothing only where more ways are
    // needed than are kept.
    Outcome run_at_point(std::string_view point);

    // Points in a block, each op over all of them before the next: runs the first points of x
    // (how many it returns, at most count) and, where it says any failed, sets failed[i] to 1
    // where point i records a code or leaves the main way (0 elsewhere: doubles, so that the ops'
    // loops run in vector registers; where none failed, failed may be left as it was). Where
    // point i did not fail, values[i] is bit for bit what run(x[i]) gives, and elsewhere only
    // run(x[i]) tells the point's result. Allocates only when first used.
    struct BlockOutcome {
        size_t count;     // the points run
        bool any_failed;  // whether failed[i] is 1 for any of them
    };
    BlockOutcome run_block(const double* x, size_t count, double* values, double* failed);

    // Whether run_block may take the AVX2 build of its loops where the processor has it, as it
    // does unless told otherwise (wide_lanes.h); the bits are the same either way.
    void allow_wide_lanes(bool allowed) { wide_lanes_allowed_ = allowed; }

    // Whether a point with code 0 that run_block gave is written as its number: the main way
    // ran for it, and the text leaves no ")" or "," over.
    bool writes_numbers_plainly() const { return !main_.needs_text && main_.left_over == '\0'; }

    // The detail that the last run stored with its code, empty where it stored none.
    std::string_view detail() const { return detail_; }

    // The result text of a run that gave value and code, appended to out as evaluate_expression
    // writes it, with detail in the message.
    void append_result_text(std::string& out, int32_t code, double value,
                            std::string_view detail) const;

    // The ops of the main way as text, one a line (program.h).
    std::string dump() const { return dump_ops(main_.ops, lowered_); }

  private:
    // The way from a check on: the ops after the check that found an error recorded.
    struct Branch {
        uint32_t check;  // the number of the check in the main way
        Way way;
    };

    std::string_view name_of(const Op& op) const {
        return {lowered_.data() + op.name.offset, op.name.size};
    }
    Way compile_way(int64_t recorded_check, size_t* resume, bool at_point) const;
    const Way* branch_for(uint32_t check, bool at_point);
    template <class Number>
    const Way* branch_to_take(uint32_t check, bool at_point, std::vector<Number>& stack);
    // A run of a way and the run loop, over any number type (program_run.h); run_plain: a way
    // of plain ops alone, over doubles, inlined into the calls of run_main_.
    template <class Number>
    RunOutcome<Number> run_way(const Way& main, bool at_point, Number x,
                               std::vector<Number>& stack);
    Outcome run_plain(const Way& plain_way, double x);
    // The run of the main way at x, plain where it holds plain ops alone, and over the fused
    // ops where some fuse (chosen as it is compiled, so that a call passes nothing but x). Each
    // starts a cache line, so that its loop's speed does not depend on where the linker puts it.
    [[gnu::aligned(64)]] static Outcome run_plain_main(CompiledExpression& program, double x);
    [[gnu::aligned(64)]] static Outcome run_fused_main(CompiledExpression& program, double x);
    [[gnu::aligned(64)]] static Outcome run_full_main(CompiledExpression& program, double x);
    Outcome (*run_main_)(CompiledExpression&, double) = run_full_main;
    template <class Number, bool plain>
    RunOutcome<Number> run_ops(const Way& main, bool at_point, Number x,
                               std::vector<Number>& stack);
    // An op's code, with its name as the detail where it has one.
    void record(const Op& op, int32_t& error) {
        error = op.error;
        if (op.name.size != 0) detail_ = name_of(op);
    }
    // The topmost value stays out of memory, but a call stores it above the others, and the
    // first push stores what stood before it in slot 1.
    template <class Number>
    static void reserve_stack(std::vector<Number>& stack, size_t deepest) {
        if (deepest + 2 > stack.size()) stack.resize(deepest + 2);
    }

    void prepare_blocks();  // program_block_run.cpp

    Way main_;                      // the way of no error at every check
    Way fused_main_;                // main_'s plain ops with some fused (fuse_squares), or none
    std::vector<Branch> branches_;  // compiled when first needed
    std::string lowered_;  // the expression lower-cased, then the point text of point_main_;
                           // the ops' names point into it
    size_t expression_size_ = 0;
    Way point_main_;  // the text's way at the point text behind the expression
    std::vector<Branch> point_branches_;
    bool has_point_ = false;
    std::vector<uint32_t> variable_positions_;  // the text's offsets fit the ops' 32 bits
    std::vector<double> stack_;                 // sized for the deepest way
    char left_over_ = '\0';                     // of the way the last run took
    std::string_view detail_;                   // into lowered_, or a number rule's own text
    int32_t call_code_ = 0;                     // a built-in's code during a run
    bool blocks_ready_ = false;                 // the block run's room, made on first use
    bool runs_in_blocks_ = false;               // false: every point takes the single run
    bool blocks_read_x_ = false;                // a non-finite x records a code
    bool blocks_record_ = true;                 // an op of the block may record a code
    bool wide_lanes_allowed_ = true;
    size_t block_lanes_ = 0;
    OpList block_ops_;                  // the main way's ops as blocks take them (block_ops.h)
    std::vector<double> block_slots_;   // the block's stack, a slot of lanes per entry
    std::vector<double*> block_rooms_;  // where each stack entry is written
    std::vector<const double*> block_entries_;  // where each is read: x itself for the variable
    std::vector<double> block_arguments_;       // one lane's arguments of the widest call
    std::vector<double> block_open_;            // the lanes a quick test of a square leaves open
    std::vector<uint32_t> block_needing_;       // the lanes whose square needs pow
};

}  // namespace schnittpunkt
