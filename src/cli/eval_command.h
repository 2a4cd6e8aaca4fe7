#pragma once

#include <string>
#include <vector>

namespace schnittpunkt {

struct EvalCommand {
    bool detail = false;
    std::vector<std::string> expressions;  // UTF-8; none: one per line of standard input
};

// Exit status 0 when every evaluation gave a number with code 0, else 1.
int run_eval_command(const EvalCommand& command);

}  // namespace schnittpunkt
