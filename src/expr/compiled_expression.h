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
// in would give. Where that way turns on an error recorded at run time (an exponent after an
// operand is read only while no error is recorded), the program checks and, where the error is
// there, goes on in a second way compiled for it when it is first needed. Only where the parser
// would step into the written number after a syntax error does the point need the text, or a
// program compiled for the point text that is written in.
class CompiledExpression {
  public:
    // expression as remembered (any case); variable_positions: where its tokens stand as the
    // variable, as find_variable_occurrences gives them.
    void compile(std::string_view expression, std::span<const size_t> variable_positions);

    // What a run gives: nothing (ran false) when this point needs the text, and then nothing
    // was changed that evaluating the text does not set again; otherwise the value and the
    // code, which is also recorded in the engine.
    struct Outcome {
        double value;
        int32_t code;
        bool ran;
    };
    Outcome run(double x) { return run_way(main_, false, x); }

    // The same where run needs the text, for the point text that evaluate_at writes in: the
    // program for it is compiled when the point text changes. Nothing only where more ways are
    // needed than are kept.
    Outcome run_at_point(std::string_view point);

    // The result text of a run that gave value and code, appended to out as evaluate_expression
    // writes it.
    void append_result_text(std::string& out, int32_t code, double value) const;

  private:
    enum class OpCode : uint8_t;
    // 16 bytes: the name of a detail shares its room with the number, and a call shows the
    // name of its function's row, which is the token's text.
    struct Name {
        uint32_t offset;  // in lowered_
        uint32_t size;    // 0: the op stores no detail
    };
    struct Op {
        OpCode code;
        uint8_t error;   // the code an op records
        uint32_t count;  // arguments of a call, the number of a check
        union {
            double number;
            const BuiltinFunction* function;
            Name name;
        };
    };
    static_assert(sizeof(Op) == 16);
    friend class ExpressionCompiler;

    // The ops in one block that grows and shrinks by realloc: a large block is remapped, never
    // copied, so compiling holds the ops once and no spare room stays behind.
    class OpList {
      public:
        OpList() = default;
        OpList(OpList&& other) noexcept;
        OpList& operator=(OpList&& other) noexcept;
        ~OpList();

        void reserve(size_t count);
        Op& emplace_back() {
            if (size_ == capacity_) reserve(capacity_ < 8 ? 16 : 2 * capacity_);
            return data_[size_++];
        }
        void pop_back() { --size_; }
        void shrink(size_t count) { size_ = count; }  // to count ops, count <= size()
        void drop_front(size_t count);
        void shrink_to_fit();

        Op& back() { return data_[size_ - 1]; }
        const Op& back() const { return data_[size_ - 1]; }
        Op& operator[](size_t i) { return data_[i]; }
        const Op& operator[](size_t i) const { return data_[i]; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Op* begin() const { return data_; }
        const Op* end() const { return data_ + size_; }

      private:
        Op* data_ = nullptr;
        size_t size_ = 0;
        size_t capacity_ = 0;
    };

    // The ops of one way through the tokens, and where the parser stops at the end of it.
    struct Way {
        OpList ops;
        char left_over = '\0';  // ")" or "," make a message
        size_t deepest_stack = 1;
        bool needs_text = false;  // the parser would step into a written number
    };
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
    // Runs the ops of a way, and where a check finds an error recorded, those of its branch.
    Outcome run_way(const Way& main, bool at_point, double x);
    void reserve_stack(size_t deepest);
    Way main_;                      // the way of no error at every check
    std::vector<Branch> branches_;  // compiled when first needed
    std::string lowered_;  // the expression lower-cased, then the point text of point_main_;
                           // the ops' names point into it
    size_t expression_size_ = 0;
    Way point_main_;  // the text's way at the point text behind the expression
    std::vector<Branch> point_branches_;
    bool has_point_ = false;
    std::vector<uint32_t> variable_positions_;  // the text's offsets fit the ops' 32 bits
    std::vector<double> stack_;                 // sized for the deepest way by reserve_stack
    char left_over_ = '\0';                     // of the way the last run took
};

}  // namespace schnittpunkt
