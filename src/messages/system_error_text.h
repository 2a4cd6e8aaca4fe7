#pragma once

#include <string>

namespace schnittpunkt {

// The reason for an errno value, in German (UTF-8), whatever the locale says; a value without a
// text of its own is named by its number and its symbol ("Fehler 133 (EHWPOISON)").
std::string german_reason(int error);

}  // namespace schnittpunkt
