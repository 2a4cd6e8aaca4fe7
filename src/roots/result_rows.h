#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "roots/intersections.h"

namespace schnittpunkt {

// The search's rows and notes kept in memory, for a caller that shows them once the search has
// ended (the window's worker, the CLI's output).
class ResultRows final : public ResultList {
  public:
    using Row = std::array<std::string, 2>;
    using Note = std::pair<NoteKind, std::string>;

    void append_row() override { rows_.emplace_back(); }
    int row_count() const override { return static_cast<int>(rows_.size()); }
    void set_cell(int row, int column, std::string_view text) override {
        rows_[row][column] = text;
    }
    std::string cell(int row, int column) const override { return rows_[row][column]; }
    void add_note(NoteKind kind, std::string_view text) override {
        notes_.emplace_back(kind, std::string(text));
    }

    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<Note>& notes() const { return notes_; }

  private:
    std::vector<Row> rows_;
    std::vector<Note> notes_;
};

}  // namespace schnittpunkt
