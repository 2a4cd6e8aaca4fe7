/*
 * Watches the messages of an action for one that calls a function wrongly defined, and once the
 * action has finished focuses that input and selects the faulty token. To find the token, the text
 * is evaluated again at x = 0 and the error located in the text with x replaced by a number. That
 * position is carried back in two steps: from substituted byte to expression byte, then from
 * expression byte to QString index.
 */
#include "ui/error_selection.h"

#include <string>
#include <vector>

#include "expr/error_location.h"
#include "expr/evaluate.h"
#include "functions/evaluate_at.h"
#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kF1Prefix = "Funktion 1 ist falsch definiert: ";
constexpr std::string_view kF2Prefix = "Funktion 2 ist falsch definiert: ";
constexpr std::string_view kSearchMessage = "eine der Funktionen ist falsch definiert";
constexpr std::string_view kVariable = "x";

// For each byte of the substituted text, the bytes of the expression it came from: itself, or
// the whole variable for the bytes of a number written in its place ("(" digits ")").
struct Origin {
    // Half-open range of byte indices into the expression.
    size_t begin;
    size_t end;
};

// Walks both texts in step. If "2*x+" became "2*(0)+", the bytes map to [0,1), [1,2), three times
// [2,3) for "(0)", and [3,4). Nothing is returned when the texts differ in some other way, since
// the indices would then point at the wrong characters.
std::optional<std::vector<Origin>> origins(std::string_view expression,
                                           std::string_view substituted) {
    std::vector<Origin> out;
    out.reserve(substituted.size());
    size_t i = 0;
    size_t j = 0;
    while (j < substituted.size()) {
        if (i < expression.size() && expression[i] == substituted[j]) {
            out.push_back({i, i + 1});
            ++i;
            ++j;
            continue;
        }
        // A difference can only be a substitution: the variable in the expression, a
        // parenthesised number in the substituted text.
        const size_t close = substituted.find(')', j);
        // i never passes the end of the expression, so substr cannot throw; at the end it yields
        // an empty piece, which fails the comparison.
        if (expression.substr(i, kVariable.size()) != kVariable || substituted[j] != '(' ||
            close == std::string_view::npos) {
            return std::nullopt;
        }
        for (; j <= close; ++j) out.push_back({i, i + kVariable.size()});
        i += kVariable.size();
    }
    if (i != expression.size()) return std::nullopt;
    return out;
}

// The positions in the QString of each Windows-1252 byte the window made of it (one byte per
// character, a character beyond the BMP taking two QChars).
std::vector<int> qt_positions(const QString& text) {
    // Pairs surrogates just as to_engine_text does, so entry n belongs to byte n. The extra last
    // entry is the text's end: a character beyond the BMP followed by "x" gives 0, 2, 3.
    std::vector<int> positions;
    for (int k = 0; k < text.size(); ++k) {
        positions.push_back(k);
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) ++k;
    }
    positions.push_back(static_cast<int>(text.size()));
    return positions;
}

bool rejected_at_zero(const QString& function) {
    if (function.isEmpty()) return false;
    const std::string lowered = lower_case(to_engine_text(function));
    return !accepts_function(evaluate_at(0.0, nullptr, nullptr, kVariable, lowered));
}

}  // namespace

std::optional<InputSelection> faulty_token(const QString& function) {
    const std::string expression = lower_case(to_engine_text(function));
    if (expression.empty()) return std::nullopt;
    if (accepts_function(evaluate_at(0.0, nullptr, nullptr, kVariable, expression))) {
        return std::nullopt;
    }
    // Copied right after the evaluation it belongs to; another evaluation in between could leave a
    // different text here.
    const std::string substituted(last_substituted_text());
    const std::optional<TextSpan> span = locate_error(substituted);
    const auto from = origins(expression, substituted);
    if (!span || !from) return std::nullopt;
    // Stays at the end of the expression when the error lies behind the last byte: for "x+" that
    // is an empty selection at 2.
    size_t begin = expression.size();
    size_t end = begin;
    if (span->begin < span->end) {
        begin = (*from)[span->begin].begin;
        // The end comes from the token's last byte, so a token inside the number still covers the
        // whole "x".
        end = (*from)[span->end - 1].end;
    } else if (span->begin < from->size()) {
        begin = end = (*from)[span->begin].begin;
    }
    const std::vector<int> qt = qt_positions(function);
    return InputSelection{qt[begin], qt[end] - qt[begin]};
}

ErrorSelection::ErrorSelection(MainWindow& window) : QObject(&window), window_(window) {
    // A message shown outside an action must not decide what the next action selects.
    connect(&window, &MainWindow::action_started, this, [this] { source_.reset(); });
    connect(&window, &MainWindow::action_finished, this, [this] { select_after_action(); });
}

MessageSink& ErrorSelection::passing_to(MessageSink& boxes) {
    // Only the pointer is kept, so the given sink has to outlive its use here.
    boxes_ = &boxes;
    return *this;
}

void ErrorSelection::show_message(std::string_view title, std::string_view text) {
    // The first matching message of an action wins; later ones are still passed on.
    if (!source_) {
        if (text.starts_with(kF1Prefix)) source_ = Source::F1;
        if (text.starts_with(kF2Prefix)) source_ = Source::F2;
        if (text == kSearchMessage) source_ = Source::Search;
    }
    if (boxes_ != nullptr) boxes_->show_message(title, text);
}

void ErrorSelection::select_after_action() {
    if (!source_) return;
    const Source source = *source_;
    source_.reset();
    InputField* f1 = window_.input(WidgetId::F1Input);
    InputField* f2 = window_.input(WidgetId::F2Input);
    InputField* input = source == Source::F1 ? f1 : source == Source::F2 ? f2 : nullptr;
    if (source == Source::Search) {
        // f2 is tried only if f1 is accepted. If neither is rejected, the focus stays where it is.
        input = rejected_at_zero(f1->text()) ? f1 : rejected_at_zero(f2->text()) ? f2 : nullptr;
    }
    if (input == nullptr) return;
    // Focus comes before the selection, and with this reason, because a line edit selects its
    // whole text when it is focused by Tab.
    input->setFocus(Qt::OtherFocusReason);
    if (const std::optional<InputSelection> token = faulty_token(input->text())) {
        input->select_in_text(token->start, token->length);
    }
}

}  // namespace schnittpunkt
