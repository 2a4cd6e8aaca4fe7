// How the window runs its actions one after the other: an action's long part on the worker,
// what comes meanwhile waiting for its end, and the out-of-memory box.
#include <QAction>
#include <new>

#include "ui/background_work.h"
#include "ui/main_window.h"

namespace schnittpunkt {
namespace {

// What the memory left could not hold, said for the action it ended (Windows-1252: \xfc is "ü").
const char* out_of_memory_text(MainWindow::Action action) {
    switch (action) {
        case MainWindow::Action::Search:
            return "kein Speicher f\xfcr die Suche";
        case MainWindow::Action::Analysis:
        case MainWindow::Action::Tangent:
            return "kein Speicher f\xfcr die Analyse";
        case MainWindow::Action::Areas:
            return "kein Speicher f\xfcr die Fl\xe4"
                   "chen";
        case MainWindow::Action::Save:
            return "kein Speicher zum Speichern des Bilds";
        case MainWindow::Action::Print:
            return "kein Speicher zum Drucken";
        default:
            return "kein Speicher zum Zeichnen";
    }
}

}  // namespace

bool MainWindow::work_running() const {
    return work_ && work_->running();
}

bool MainWindow::run_action(Action action, const std::function<void()>& body) {
    if (running_) {
        return false;
    }
    running_ = true;
    current_ = action;
    emit action_started(action);
    guarded(action, body);
    // An action that handed work to the worker ends with it.
    if (!work_running()) end_action();
    return true;
}

void MainWindow::guarded(Action action, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        // A function too long for the memory left: the action ends with a box, the window stays.
        messages().show_message("Achtung!", out_of_memory_text(action));
    }
}

void MainWindow::end_action() {
    emit action_finished(current_);
    running_ = false;
    run_waiting_events();
}

void MainWindow::start_work(std::function<void(const std::atomic<bool>&)> job,
                            std::function<void()> at_end) {
    if (escape_ != nullptr) escape_->setEnabled(true);
    work_->start(std::move(job),
                 [this, at_end = std::move(at_end)](BackgroundWork::Outcome outcome) {
                     if (escape_ != nullptr) escape_->setEnabled(false);
                     if (outcome == BackgroundWork::Outcome::Finished) {
                         guarded(current_, at_end);
                     } else if (outcome == BackgroundWork::Outcome::OutOfMemory) {
                         messages().show_message("Achtung!", out_of_memory_text(current_));
                     }
                     end_action();
                 });
}

void MainWindow::cancel_work() {
    if (work_running()) work_->cancel();
}

bool MainWindow::replace_running_work(const std::function<void()>& run) {
    if (!work_running()) return false;
    cancel_work();
    drop_waiting_actions();
    waiting_.push_back(Pending{Waiting::Action, run});
    return true;
}

void MainWindow::queue_action(const std::function<void()>& run) {
    waiting_.push_back(Pending{Waiting::Action, run});
    if (!running_) run_waiting_events();
}

void MainWindow::drop_waiting_actions() {
    std::erase_if(waiting_, [](const Pending& p) { return p.kind == Waiting::Action; });
}

void MainWindow::wait_for_action(Waiting event) {
    // Like a toolkit's queue, an event equal to the last one waiting is not queued twice.
    if (waiting_.empty() || waiting_.back().kind != event) {
        waiting_.push_back(Pending{event, {}});
    }
}

void MainWindow::run_waiting_events() {
    if (draining_) {
        return;
    }
    draining_ = true;
    while (!waiting_.empty() && !running_) {
        const Pending event = waiting_.front();
        waiting_.pop_front();
        switch (event.kind) {
            case Waiting::Resize:
                resize_path();
                break;
            case Waiting::Edit:
                on_input_edited();
                break;
            case Waiting::Close:
                close();
                break;
            case Waiting::Action:
                event.run();
                break;
        }
    }
    draining_ = false;
}

}  // namespace schnittpunkt
