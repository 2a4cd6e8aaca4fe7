/*
 * Writes a compiled op list as text, one op per line in list order: the op table's text, then
 * operands chosen by the op's code. Names are cut out of the lowered text by offset, so callers
 * must pass the text the ops were compiled from.
 */
#include <charconv>
#include <string>

#include "expr/builtin_functions.h"
#include "expr/program.h"

namespace schnittpunkt {
namespace {

// The shortest text that reads back as the number, locale-independent.
void append_number(std::string& out, double value) {
    char text[32];
    // The shortest form of a double has at most 24 characters, as in -2.2250738585072014e-308, so
    // the buffer always suffices.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

void append_name(std::string& out, const Op& op, std::string_view lowered) {
    // Size 0 marks an op without a name, such as a Record emitted without detail.
    if (op.name.size == 0) return;
    out += ' ';
    out.append(lowered.substr(op.name.offset, op.name.size));
}

void append_op(std::string& out, const Op& op, std::string_view lowered) {
    out += op_row(op.code).text;
    switch (op.code) {
        case OpCode::Constant:
        case OpCode::Scale:
        case OpCode::AddConstant:
        case OpCode::SubtractConstant:
        case OpCode::MultiplyConstant:
        case OpCode::DivideConstant:
        case OpCode::PowerConstant:
            out += ' ';
            append_number(out, op.number);
            break;
        case OpCode::Call:
            out += ' ';
            out += op.function->name;
            out += '/';
            out += std::to_string(op.count);
            break;
        case OpCode::FailingCall:
        case OpCode::Record:
        case OpCode::RecordIfClear:
        case OpCode::UnknownOperator:
            out += ' ';
            out += std::to_string(op.error);
            append_name(out, op, lowered);
            break;
        case OpCode::ExpectClear:
            out += ' ';
            // Here count is the check's number, which selects the branch at run time, not an
            // argument count.
            out += std::to_string(op.count);
            break;
        default:
            break;
    }
}

}  // namespace

std::string dump_ops(const OpList& ops, std::string_view lowered) {
    std::string out;
    for (const Op& op : ops) {
        // Separates ops without a trailing newline; an empty list gives an empty string.
        if (!out.empty()) out += '\n';
        append_op(out, op, lowered);
    }
    return out;
}

}  // namespace schnittpunkt
