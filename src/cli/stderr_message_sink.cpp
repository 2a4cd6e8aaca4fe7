/*
 * Writes a message box as visible UTF-8 text to stderr in a single fwrite and counts the call.
 */
#include "cli/stderr_message_sink.h"

#include <cstdio>
#include <string>

#include "cli/text_edge.h"

namespace schnittpunkt {

void StderrMessageSink::show_message(std::string_view title, std::string_view text) {
    const std::string line = utf8_text(title) + ": " + utf8_text(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    ++count_;
}

}  // namespace schnittpunkt
