/*
 * Turns a text into a function over enclosures, with a fallback result in x's format that is
 * marked undefined and keeps no terms.
 */
#include "roots/enclosure_of_text.h"

#include "enclosure/enclosure_number_rules.h"
#include "functions/function_of_x.h"

namespace schnittpunkt {

EnclosureFunction enclosure_of_text(std::string_view text) {
    return function_of_x<Enclosure>(text, [](const Enclosure& x) {
        Enclosure none(x.format());
        none.set_definedness(Definedness::Undefined);
        none.forget_terms_from(0);
        return none;
    });
}

}  // namespace schnittpunkt
