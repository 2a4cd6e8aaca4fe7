/*
 * Builds a function text's complex form, with an indeterminate ball as the fallback for runs that
 * give no value.
 */
#include "areas/complex_of_text.h"

#include "enclosure/complex_number_rules.h"
#include "functions/function_of_x.h"

namespace schnittpunkt {

ComplexFunction complex_of_text(std::string_view text) {
    return function_of_x<ComplexBall>(text, [](const ComplexBall& z) {
        ComplexBall none = z;
        acb_indeterminate(none.get());
        return none;
    });
}

}  // namespace schnittpunkt
