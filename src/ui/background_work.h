#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "messages/message_sink.h"

namespace schnittpunkt {

// Runs one piece of long work at a time on a thread of its own and hands its end back to the
// window's thread. While the work has taken longer than kBusyAfter, the pointer is busy. The
// thread is made with this object and lives as long as it, reused by every piece of work: a
// thread's font cache goes with it, and fonts the window shares with the work may still point
// into it.
class BackgroundWork final : public QObject {
    Q_OBJECT
  public:
    static constexpr int kBusyAfter = 300;  // ms

    enum class Outcome { Finished, Cancelled, OutOfMemory };
    using Job = std::function<void(const std::atomic<bool>& cancel)>;
    using Done = std::function<void(Outcome)>;

    explicit BackgroundWork(QObject* parent);
    ~BackgroundWork() override;

    // Runs job on the worker; done runs on this object's thread once the job has returned.
    // Only while nothing runs.
    void start(Job job, Done done);
    // From the start until done has been called.
    bool running() const { return pending_; }
    // Asks the job to end early; done then gets Outcome::Cancelled.
    void cancel() { cancel_.store(true, std::memory_order_relaxed); }

  private:
    bool start_thread();
    void finish();
    void show_busy();
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    Job job_;            // under mutex_: the work waiting for the thread
    bool quit_ = false;  // under mutex_
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    bool pending_ = false;
    bool out_of_memory_ = false;  // written by the worker before it hands back
    Done done_;
    QTimer busy_;
    bool busy_shown_ = false;
};

// Keeps the boxes that work on the worker would show, to be shown on the window's thread after
// the work, in the order they came.
class DeferredMessages final : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override {
        messages_.emplace_back(std::string(title), std::string(text));
    }
    void show_all(MessageSink& sink) const {
        for (const auto& [title, text] : messages_) sink.show_message(title, text);
    }

  private:
    std::vector<std::pair<std::string, std::string>> messages_;
};

}  // namespace schnittpunkt
