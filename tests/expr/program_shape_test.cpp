// The shape of compiled programs where it matters: constants folded once, the variable squared
// in one op, a constant right operand inside its op, checks only where an error may be recorded.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {
namespace {

struct ShapeCase {
    std::string expression;
    std::string ops;  // one a line, as dump_ops writes them

    friend std::ostream& operator<<(std::ostream& out, const ShapeCase& c) {
        return out << '"' << c.expression << '"';
    }
};

class ProgramShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ProgramShape, CompilesToTheseOps) {
    std::vector<size_t> positions;
    find_variable_occurrences(GetParam().expression, "x", positions);
    CompiledExpression program;
    program.compile(GetParam().expression, positions);
    EXPECT_EQ(program.dump(), GetParam().ops);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProgramShape,
    testing::Values(
        // Constants fold, calls of constants included; a sign folds into its constant.
        ShapeCase{"2*3+1", "const 7"}, ShapeCase{"-2^2", "const -4"},
        ShapeCase{"sqrt(16)+pi-pi", "const 4"}, ShapeCase{"2e3", "const 2000"},
        ShapeCase{"sqrt(4)+x", "const 2\nx\n+"},
        // The variable squared is one op, wherever the square stands.
        ShapeCase{"x^2-2", "x^2\n-const 2"}, ShapeCase{"(x)^2", "x^2"},
        ShapeCase{"sin(x)^2", "x\ncall sin/1\n^2"}, ShapeCase{"x^3", "x\n^const 3"},
        ShapeCase{"-x", "x\nneg"}, ShapeCase{"2e3*x", "const 2000\nx\n*"},
        // What records a code is never folded away.
        ShapeCase{"1/0", "const 1\n/const 0"}, ShapeCase{"x/0", "x\n/const 0"},
        ShapeCase{"sqrt(-1)", "const -1\ncall sqrt/1"},
        ShapeCase{"foo+x", "record 7 foo\nconst 0\nx\n+"},
        ShapeCase{"max(1,x,3)", "const 1\nx\nconst 3\ncall max/3"},
        ShapeCase{"sin(1,2)", "const 1\nconst 2\nfail 10 sin"},
        ShapeCase{"1=<x", "const 1\nx\nunknown 5 =<"},
        // An exponent is read only where no error is recorded: a check where one may be (a
        // non-finite x is an unknown constant), none where none can be.
        ShapeCase{"sqrt(x)e3", "x\ncall sqrt/1\ncheck 0\nscale 1000"},
        ShapeCase{"x*2e3", "x\nconst 2\ncheck 0\nscale 1000\n*"},
        ShapeCase{"(2)e3+x", "const 2000\nx\n+"}));

}  // namespace
}  // namespace schnittpunkt
