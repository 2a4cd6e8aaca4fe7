/*
 * Keeps in memory what code under test writes to a result list or shows as messages, so that a
 * test can compare it through the public members afterwards.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messages/message_sink.h"
#include "roots/intersections.h"

namespace schnittpunkt {

using Row = std::array<std::string, 2>;

class FakeResultList : public ResultList {
  public:
    FakeResultList() = default;
    // Starts with rows already present; inside the parentheses, rows is the parameter, not the
    // member.
    explicit FakeResultList(std::vector<Row> rows) : rows(std::move(rows)) {}

    void append_row() override { rows.push_back({}); }
    int row_count() const override { return static_cast<int>(rows.size()); }
    // The row has to be appended first: at() throws std::out_of_range for a missing or negative
    // row and for any column other than 0 or 1.
    void set_cell(int row, int column, std::string_view text) override {
        rows.at(row).at(column) = text;
    }
    std::string cell(int row, int column) const override { return rows.at(row).at(column); }
    void add_note(NoteKind kind, std::string_view text) override {
        notes.emplace_back(kind, std::string(text));
    }

    std::vector<Row> rows;
    std::vector<std::pair<NoteKind, std::string>> notes;
};

struct Message {
    std::string title;
    std::string text;
    bool operator==(const Message&) const = default;
};

class RecordingSink : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override {
        messages.push_back({std::string(title), std::string(text)});
    }

    std::vector<Message> messages;
};

}  // namespace schnittpunkt
