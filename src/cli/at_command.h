#pragma once

#include <string>
#include <vector>

namespace schnittpunkt {

struct AtCommand {
    bool detail = false;
    bool derivative = false;             // f'(x) as a last field
    std::vector<std::string> arguments;  // X and EXPR (UTF-8); none: X<TAB>EXPR lines on stdin
};

// Exit status 0 when every evaluation gave a number with code 0, else 1; 2 on a usage error.
int run_at_command(const AtCommand& command);

}  // namespace schnittpunkt
