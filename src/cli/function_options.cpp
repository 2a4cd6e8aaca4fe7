/*
 * Turns the function options of a command line into the engine texts of F1 and F2. Parsing only
 * stores paths and arguments; function_texts runs afterwards, refuses wrong combinations before it
 * opens a file, and then settles F1 and F2 in turn. Both share one index into the arguments, so
 * the order of the two steps matters.
 */
#include "cli/function_options.h"

#include <CLI/CLI.hpp>

#include "cli/command_line.h"
#include "cli/function_file.h"
#include "cli/range_options.h"
#include "cli/usage.h"
#include "expr/cp1252.h"

namespace schnittpunkt {
namespace {

// The engine text of one function: from its file when one is named, else the next argument.
bool take_function(const std::optional<std::string>& file, const FunctionOptions& options,
                   size_t& next_argument, std::string& text, const char* command, int& status) {
    if (!file) {
        if (next_argument < options.arguments.size()) {
            // The index moves only when an argument is used: with --f1-file and the single
            // argument "x", F1 leaves it at 0 and F2 gets "x".
            text = utf8_to_cp1252(options.arguments[next_argument++]);
        }
        // With no argument left the text stays empty, which is no error. The checks in
        // function_texts let this happen to F2 only.
        return true;
    }
    if (read_function_file(*file, text) == FunctionFileStatus::Read) return true;
    const std::string source = *file == "-" ? "der Standardeingabe" : "\"" + *file + "\"";
    status = usage_error(command, "die Funktion in " + source +
                                      " ist zu lang: eine Funktion hat höchstens " +
                                      std::to_string(kMaxFunctionLength) + " Zeichen");
    return false;
}

}  // namespace

// The callbacks keep a reference to options and fill it during parsing, so it must outlive that.
void add_function_options(CLI::App& command, FunctionOptions& options) {
    command
        .add_option_function<std::string>(
            "--f1-file", [&options](const std::string& path) { options.f1_file = path; })
        ->check(value_given());
    command
        .add_option_function<std::string>(
            "--f2-file", [&options](const std::string& path) { options.f2_file = path; })
        ->check(value_given());
    command.add_option("functions", options.arguments);
}

std::optional<FunctionTexts> function_texts(const FunctionOptions& options, const char* command,
                                            int& status) {
    // Standard input can be read to its end only once, so it cannot supply both.
    if (options.f1_file == "-" && options.f2_file == "-") {
        status = usage_error(command, "nur eine Funktion kann von der Standardeingabe kommen");
        return std::nullopt;
    }
    const size_t from_files = (options.f1_file ? 1 : 0) + (options.f2_file ? 1 : 0);
    const size_t count = options.arguments.size();
    const bool f1_given = options.f1_file || count > 0;
    // --f2-file with one argument makes 2 and passes; with two arguments it makes 3 and is
    // refused. --f2-file alone fails on f1_given, although its sum is only 1.
    if (!f1_given || count + from_files > 2) {
        status = usage_error(command, "erwartet F1 und höchstens F2");
        return std::nullopt;
    }
    FunctionTexts texts;
    size_t next_argument = 0;
    if (!take_function(options.f1_file, options, next_argument, texts.f1, command, status) ||
        !take_function(options.f2_file, options, next_argument, texts.f2, command, status)) {
        return std::nullopt;
    }
    return texts;
}

}  // namespace schnittpunkt
