#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "functions/compiled_function.h"

namespace schnittpunkt {

// The state of evaluate_at and value_at beyond the text evaluation's (eval_context()): the
// remembered variable and expression, and the compiled functions kept for the last few of them,
// so that callers taking turns with a few functions (the readout evaluates both at the pointer)
// compile each once. Used by the window's thread (or the CLI's) only; work on other threads
// holds CompiledFunctions of its own.
class EngineState {
  public:
    std::string_view remembered_variable() const { return variable_; }
    std::string_view remembered_expression() const { return expression_; }
    // A non-empty text replaces the remembered one; an equal one changes nothing.
    void remember(std::string_view variable, std::string_view expression);

    // The function of the remembered texts, compiled when they first stand so.
    CompiledFunction& current() {
        if (compiled_version_ != version_) [[unlikely]]
            compile_remembered();
        return *kept_[current_].function;
    }

    // The last point's x, for the substituted text written on demand.
    void note_point(double x) {
        last_x_ = x;
        evaluated_ = true;
    }
    // The remembered expression with the last point's x written in (empty before any point).
    std::string_view last_substituted_text();

    // Back to the state at program start: no texts, no kept functions.
    void reset();

  private:
    struct Kept {
        // On the heap: a program's start then clears no room for functions it may never compile.
        std::unique_ptr<CompiledFunction> function;
        uint64_t last_use = 0;  // 0: holds nothing
    };
    Kept& place_for(size_t characters);
    void compile_remembered();

    std::string variable_;
    std::string expression_;
    double last_x_ = 0.0;
    bool evaluated_ = false;                    // a point was evaluated since the last reset
    std::string substituted_text_;              // written when asked
    uint64_t version_ = 0;                      // changes whenever the texts may have
    uint64_t compiled_version_ = ~uint64_t{0};  // of the function at current_
    std::array<Kept, 4> kept_;
    size_t current_ = 0;
    uint64_t uses_ = 0;
};

namespace detail {
// At namespace scope, so that the path of every point asks no guard (no static initializer
// evaluates through it).
extern EngineState the_engine_state;
}  // namespace detail

inline EngineState& engine_state() {
    return detail::the_engine_state;
}

// Back to the state at program start: the text evaluation's context (empty detail) and the
// remembered texts and kept functions; used by tests and when the window starts afresh.
void reset_engine();

}  // namespace schnittpunkt
