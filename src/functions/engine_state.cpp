#include "functions/engine_state.h"

#include "expr/eval_context.h"

namespace schnittpunkt {
namespace {

// Old functions stay only while the texts are short in all: a program costs memory in
// proportion to its text.
constexpr size_t kKeptCharacters = size_t{1} << 20;

}  // namespace

std::string_view EngineState::last_substituted_text() {
    CompiledFunction& function = current();
    if (evaluated_) function.write_substituted_text(last_x_, substituted_text_);
    return substituted_text_;
}

void EngineState::remember(std::string_view variable, std::string_view expression) {
    bool changed = false;
    if (!variable.empty() && variable != variable_) {
        variable_.assign(variable);
        changed = true;
    }
    if (!expression.empty() && expression != expression_) {
        expression_.assign(expression);
        changed = true;
    }
    if (changed) ++version_;
}

// A free place, once the functions kept longest unused are let go until the texts kept fit the
// budget beside the new one.
EngineState::Kept& EngineState::place_for(size_t characters) {
    for (;;) {
        size_t total = characters;
        Kept* free = nullptr;
        Kept* oldest = nullptr;
        for (Kept& kept : kept_) {
            if (kept.last_use == 0) {
                free = &kept;
            } else {
                total += kept.function->expression().size();
                if (oldest == nullptr || kept.last_use < oldest->last_use) oldest = &kept;
            }
        }
        if (free != nullptr && (total <= kKeptCharacters || oldest == nullptr)) return *free;
        *oldest = Kept{};
    }
}

void EngineState::compile_remembered() {
    Kept* found = nullptr;
    for (Kept& kept : kept_) {
        if (kept.last_use != 0 && kept.function->variable() == variable_ &&
            kept.function->expression() == expression_) {
            found = &kept;
        }
    }
    if (found == nullptr) {
        found = &place_for(expression_.size());
        found->function = std::make_unique<CompiledFunction>(variable_, expression_);
    }
    found->last_use = ++uses_;
    current_ = static_cast<size_t>(found - kept_.data());
    compiled_version_ = version_;
}

void EngineState::reset() {
    variable_.clear();
    expression_.clear();
    ++version_;
    for (Kept& kept : kept_) kept = Kept{};
    last_x_ = 0.0;
    evaluated_ = false;
    substituted_text_.clear();
}

namespace detail {
EngineState the_engine_state;
}

void reset_engine() {
    eval_context().reset();
    engine_state().reset();
}

}  // namespace schnittpunkt
