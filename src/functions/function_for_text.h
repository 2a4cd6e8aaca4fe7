#pragma once

#include <optional>
#include <string_view>

#include "functions/compiled_function.h"

namespace schnittpunkt {

// A held function for a text that may change between uses (an input the user edits): compiled
// again only when its texts differ from the last ones.
class FunctionForText {
  public:
    CompiledFunction& get(std::string_view variable, std::string_view expression) {
        if (!function_ || function_->expression() != expression ||
            function_->variable() != variable) {
            function_.emplace(variable, expression);
        }
        return *function_;
    }

  private:
    std::optional<CompiledFunction> function_;
};

}  // namespace schnittpunkt
