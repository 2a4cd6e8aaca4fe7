#pragma once

#include <QString>
#include <string_view>

namespace schnittpunkt {

// Windows-1252 bytes as the text Qt draws.
QString to_qstring(std::string_view cp1252);

}  // namespace schnittpunkt
