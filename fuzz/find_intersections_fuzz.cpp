// find_intersections with two function texts, four range texts and a view 1 to 600 pixels wide:
// it lists points in increasing order, inside the x range, as ten-decimal texts, and shows a
// message only for a wrong range or a rejected difference, doing nothing else then.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "expr/decimal_text.h"
#include "fuzz_support.h"
#include "roots/intersections.h"

using namespace schnittpunkt;

namespace {

// Backs the result list with plain strings. An index outside the rows appended so far, or a column
// other than 0 and 1, ends the run through fail, whether it comes from the search or from
// check_rows.
class Rows final : public ResultList {
  public:
    void append_row() override { rows_.push_back({}); }
    int row_count() const override { return static_cast<int>(rows_.size()); }
    void set_cell(int row, int column, std::string_view text) override {
        // This has to come before the indexing below, because operator[] on a vector or an array
        // checks nothing.
        if (row < 0 || row >= row_count() || column < 0 || column > 1) {
            fuzz::fail("a cell outside the list was set", text);
        }
        rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::string(text);
    }
    std::string cell(int row, int column) const override {
        if (row < 0 || row >= row_count() || column < 0 || column > 1) {
            fuzz::fail("a cell outside the list was read");
        }
        return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    void add_note(NoteKind, std::string_view) override {}

  private:
    std::vector<std::array<std::string, 2>> rows_;
};

class Messages final : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override {
        // The text is compared whole, so a changed wording or an added detail fails too.
        if (title != "Achtung!!!" || (text != "eine der Funktionen ist falsch definiert" &&
                                      text != "Bereich falsch definiert")) {
            fuzz::fail("unexpected message", std::string(title) + " / " + std::string(text));
        }
        ++count;
    }
    int count = 0;
};

void check_rows(const Rows& rows, const RangeTexts& range) {
    const double x_min = read_range_text(range.x_min);
    const double x_max = read_range_text(range.x_max);
    // The difference is tested as well: -1e308 and 1e308 are both finite, but their distance
    // overflows to infinity. Without a finite range the cells are read but their contents are not
    // judged.
    const bool finite =
        std::isfinite(x_min) && std::isfinite(x_max) && std::isfinite(x_max - x_min);
    // Ten decimals round the listed x.
    const double slack = 1e-9 * std::max(std::fabs(x_min), std::fabs(x_max)) + 1e-10;
    for (int r = 0; r < rows.row_count(); ++r) {
        const std::string x = rows.cell(r, 0);
        const std::string y = rows.cell(r, 1);
        if (!finite) continue;
        if (!fuzz::is_ten_decimal_text(x)) fuzz::fail("x cell is not a ten-decimal number", x);
        // A y without a finite value passes through one of these characters, as "1.#INF" does by
        // its '#'. An empty y still fails.
        if (!fuzz::is_ten_decimal_text(y) && y.find_first_of("#ni") == std::string::npos) {
            fuzz::fail("y cell is not a number", y);
        }
        const double v = read_decimal(x);
        // Two zeros each shown in a piece of its own may share a text, never go backwards.
        if (r > 0 && v < read_decimal(rows.cell(r - 1, 0))) fuzz::fail("rows out of order", x);
        // The ends may come in either order, hence min and max. For a range of 0 to 5 the slack is
        // 5.1e-9, so 5.0000000050 passes and 5.0000000060 fails.
        if (v < std::min(x_min, x_max) - slack || v > std::max(x_min, x_max) + slack) {
            fuzz::fail("listed x lies outside the x range", x);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    // The width takes the first two bytes, so it must be read before the texts use up the rest.
    // The remainder is 0 to 599, and adding 1 rules out a width of 0.
    const int32_t width = 1 + input.take_u16() % 600;
    const std::vector<std::string> texts = input.take_texts(6);
    const RangeTexts range{texts[2], texts[3], texts[4], texts[5]};
    Rows rows;
    Messages messages;
    const bool done = find_intersections(texts[0], texts[1], range, width, rows, messages);

    // One function text is enough to expect a search or a message. Only two empty functions or a
    // wholly empty range must end in silence.
    const bool nothing_to_do = (texts[0].empty() && texts[1].empty()) || range.all_empty();
    if (messages.count > 1) fuzz::fail("more than one message");
    if (nothing_to_do && (done || messages.count != 0))
        fuzz::fail("searched without functions or range");
    // Together with its neighbours this leaves three outcomes: a search without a message, a
    // refusal with exactly one, or nothing to do with none.
    if (!done && !nothing_to_do && messages.count != 1) fuzz::fail("gave up without a message");
    if (done && messages.count != 0) fuzz::fail("searched after a message");
    if (!done && rows.row_count() != 0) fuzz::fail("listed points without a search");
    check_rows(rows, range);
    return 0;
}
