#include "expr/lower_case.h"

#include "expr/evaluate.h"

namespace schnittpunkt {
namespace {

// A-Z and the Windows-1252 capitals 0xC0-0xDE (with 0xD7, the multiplication sign, among them).
constexpr char lower_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool raised = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE);
    return raised ? static_cast<char>(byte + 32) : c;
}

}  // namespace

void lower_case_into(std::string_view text, std::string& out) {
    out.clear();
    for (const char c : text) out.push_back(lower_byte(c));
}

std::string lower_case(std::string_view text) {
    std::string lowered;
    lower_case_into(text, lowered);
    return lowered;
}

}  // namespace schnittpunkt
