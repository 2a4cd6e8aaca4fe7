#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace schnittpunkt {

// The window's one crossing between Qt's strings and the engine's Windows-1252 bytes. A
// character Windows-1252 cannot hold becomes "?"; an unassigned byte shows as U+FFFD.
std::string to_engine_text(const QString& text);
QString from_engine_text(std::string_view bytes);

}  // namespace schnittpunkt
