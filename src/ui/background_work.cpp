#include "ui/background_work.h"

#include <QCursor>
#include <QGuiApplication>
#include <new>
#include <system_error>

#include "enclosure/enclosure.h"

namespace schnittpunkt {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    busy_.setSingleShot(true);
    busy_.setInterval(kBusyAfter);
    connect(&busy_, &QTimer::timeout, this, &BackgroundWork::show_busy);
    // The thread comes with the window, while memory is plentiful: made later, under a memory
    // limit, a thread may not get its stack or its allocator's arena.
    start_thread();
}

bool BackgroundWork::start_thread() {
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

BackgroundWork::~BackgroundWork() {
    cancel();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (busy_shown_) QGuiApplication::restoreOverrideCursor();
}

void BackgroundWork::start(Job job, Done done) {
    cancel_.store(false, std::memory_order_relaxed);
    out_of_memory_ = false;
    done_ = std::move(done);
    pending_ = true;
    busy_.start();
    if (!start_thread()) {
        // No thread for it (the memory left holds no stack): the work ends as out of memory.
        out_of_memory_ = true;
        QMetaObject::invokeMethod(this, &BackgroundWork::finish, Qt::QueuedConnection);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        job_ = std::move(job);
    }
    wake_.notify_one();
}

void BackgroundWork::serve() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || job_; });
            if (quit_) break;
            job = std::move(job_);
            job_ = nullptr;
        }
        try {
            job(cancel_);
        } catch (const std::bad_alloc&) {
            out_of_memory_ = true;
        }
        job = nullptr;  // what the job holds goes before the window hears of its end
        // Dropped by Qt when this object is gone; the destructor joins before that.
        QMetaObject::invokeMethod(this, &BackgroundWork::finish, Qt::QueuedConnection);
    }
    release_thread_caches();
}

void BackgroundWork::finish() {
    pending_ = false;
    busy_.stop();
    if (busy_shown_) {
        busy_shown_ = false;
        QGuiApplication::restoreOverrideCursor();
    }
    const Outcome outcome = out_of_memory_                            ? Outcome::OutOfMemory
                            : cancel_.load(std::memory_order_relaxed) ? Outcome::Cancelled
                                                                      : Outcome::Finished;
    const Done done = std::move(done_);
    done(outcome);
}

void BackgroundWork::show_busy() {
    busy_shown_ = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

}  // namespace schnittpunkt
