#pragma once

#include <signal.h>

#include <string>

namespace schnittpunkt {

// A file that a save has made and not yet finished (a temporary file, a target it created). While
// such a guard lives, SIGTERM, SIGHUP and SIGINT first remove the file and then end the program
// as the signal would have (or reach the handler that was there before). SIGKILL cannot be
// caught: a file it interrupts stays behind. One save at a time; at most two files.
class RemovedOnSignal {
  public:
    // Registers `path`; call it with the signals blocked (SignalsHeld) from before the file
    // exists, so that no signal falls between its creation and its registration.
    explicit RemovedOnSignal(const std::string& path);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  private:
    int slot_ = -1;
};

// Holds SIGTERM, SIGHUP and SIGINT back for this thread while it lives; they arrive afterwards.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace schnittpunkt
