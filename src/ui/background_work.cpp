#include "ui/background_work.h"

#include <QCursor>
#include <QGuiApplication>
#include <new>
#include <system_error>

namespace schnittpunkt {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    busy_.setSingleShot(true);
    busy_.setInterval(kBusyAfter);
    connect(&busy_, &QTimer::timeout, this, &BackgroundWork::show_busy);
}

BackgroundWork::~BackgroundWork() {
    if (!running()) return;
    cancel();
    if (thread_.joinable()) thread_.join();
    if (busy_shown_) QGuiApplication::restoreOverrideCursor();
}

void BackgroundWork::start(Job job, Done done) {
    cancel_.store(false, std::memory_order_relaxed);
    out_of_memory_ = false;
    done_ = std::move(done);
    pending_ = true;
    try {
        thread_ = std::thread([this, job = std::move(job)] {
            try {
                job(cancel_);
            } catch (const std::bad_alloc&) {
                out_of_memory_ = true;
            }
            // Dropped by Qt when this object is gone; the destructor has joined by then.
            QMetaObject::invokeMethod(this, &BackgroundWork::finish, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread for it (the memory left holds no stack): the work ends as out of memory.
        out_of_memory_ = true;
        QMetaObject::invokeMethod(this, &BackgroundWork::finish, Qt::QueuedConnection);
    }
    busy_.start();
}

void BackgroundWork::finish() {
    if (thread_.joinable()) thread_.join();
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
