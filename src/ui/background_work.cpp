#include "ui/background_work.h"

#include <QCursor>
#include <QGuiApplication>
#include <new>

namespace schnittpunkt {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    busy_.setSingleShot(true);
    busy_.setInterval(kBusyAfter);
    connect(&busy_, &QTimer::timeout, this, &BackgroundWork::show_busy);
}

BackgroundWork::~BackgroundWork() {
    if (!running()) return;
    cancel();
    thread_.join();
    if (busy_shown_) QGuiApplication::restoreOverrideCursor();
}

void BackgroundWork::start(Job job, Done done) {
    cancel_.store(false, std::memory_order_relaxed);
    out_of_memory_ = false;
    done_ = std::move(done);
    thread_ = std::thread([this, job = std::move(job)] {
        try {
            job(cancel_);
        } catch (const std::bad_alloc&) {
            out_of_memory_ = true;
        }
        // Dropped by Qt when this object is gone; the destructor has joined by then.
        QMetaObject::invokeMethod(this, &BackgroundWork::finish, Qt::QueuedConnection);
    });
    busy_.start();
}

void BackgroundWork::finish() {
    thread_.join();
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
