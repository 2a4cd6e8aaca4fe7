/*
 * Keeps a small process-wide table of paths that a handler for the ending signals unlinks. The
 * first registration installs the handler and saves the previous actions; the last guard to go
 * puts them back. The handler also puts them back, then raises the signal again so that it takes
 * its former course.
 */
#include "picture/removed_on_signal.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace schnittpunkt {
namespace {

constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGINT};
constexpr size_t kSlots = 2;
constexpr size_t kLongestPath = 4096 + 64;

// Written only with the signals held, read by the handler.
char g_paths[kSlots][kLongestPath];
volatile sig_atomic_t g_in_use[kSlots];
int g_registered = 0;
struct sigaction g_previous[kEndingSignals.size()];

sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : kEndingSignals) sigaddset(&set, signal_number);
    return set;
}

// Only async-signal-safe calls: unlink, sigaction, raise.
void remove_and_pass_on(int signal_number) {
    // Slots stay marked here, and those not in use are skipped, since their text may be stale.
    for (size_t slot = 0; slot < kSlots; ++slot) {
        if (g_in_use[slot]) ::unlink(g_paths[slot]);
    }
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    }
    // Delivered once this handler returns, to what was there before: by default the end.
    ::raise(signal_number);
}

void install_handlers() {
    struct sigaction action {};
    action.sa_handler = remove_and_pass_on;
    action.sa_mask = ending_signals();
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &action, &g_previous[i]);
    }
}

void restore_handlers() {
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    }
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    // A path too long for a slot, or one that finds both taken, leaves slot_ at -1: the file is
    // not guarded and the destructor does nothing.
    if (path.size() >= kLongestPath) return;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        if (g_in_use[slot]) continue;
        std::memcpy(g_paths[slot], path.c_str(), path.size() + 1);
        if (g_registered++ == 0) install_handlers();
        // Marked only after the path is complete, terminator included, because the handler reads
        // the slot once this is set.
        g_in_use[slot] = 1;
        slot_ = static_cast<int>(slot);
        return;
    }
}

RemovedOnSignal::~RemovedOnSignal() {
    if (slot_ < 0) return;
    // Keeps the handler off this thread between freeing the slot and restoring the previous
    // actions.
    const SignalsHeld held;
    g_in_use[slot_] = 0;
    if (--g_registered == 0) restore_handlers();
}

SignalsHeld::SignalsHeld() {
    const sigset_t set = ending_signals();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace schnittpunkt
