#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace schnittpunkt::testing {

// One run of the program and everything it must print.
struct CliCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;  // standard input
    std::string out;
    std::string err;
    int status;
};

inline void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

class CliOutput : public ::testing::TestWithParam<CliCase> {};

inline std::string case_name(const ::testing::TestParamInfo<CliCase>& info) {
    return info.param.name;
}

}  // namespace schnittpunkt::testing
