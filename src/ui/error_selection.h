#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string_view>

#include "messages/message_sink.h"
#include "ui/widget_id.h"

namespace schnittpunkt {

class MainWindow;

// Characters [start, start + length) of an input's text, in Qt's units.
struct InputSelection {
    int start = 0;
    int length = 0;
    friend bool operator==(const InputSelection&, const InputSelection&) = default;
};

// Where the message of a function text comes from, as the plot and the search test it (at x =
// 0): evaluated once more on the text path, mapped back from the substituted text to the
// characters of the input (a token inside the number written for x is the "x"). Nothing when
// the text is accepted.
std::optional<InputSelection> faulty_token(const QString& function);

// Passes the window's messages on and, after an action that showed a "falsch definiert" box
// for a function, gives the input holding it the focus with the faulty token selected. For the
// search's message, which names no function, it is the first function the engine rejects.
class ErrorSelection final : public QObject, public MessageSink {
    Q_OBJECT
  public:
    explicit ErrorSelection(MainWindow& window);

    // This sink, passing messages on to the given one.
    MessageSink& passing_to(MessageSink& boxes);
    void show_message(std::string_view title, std::string_view text) override;

  private:
    enum class Source { F1, F2, Search };
    void select_after_action();

    MainWindow& window_;
    MessageSink* boxes_ = nullptr;
    std::optional<Source> source_;  // of the action's first such box
};

}  // namespace schnittpunkt
