#include "cli/helper_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/helper_stderr.h"
#include "cli/io_failure.h"
#include "messages/visible_text.h"

extern char** environ;

namespace schnittpunkt {
namespace {

// What ends this program ends the helper too, which then removes an unfinished file.
constexpr std::array kPassedOnSignals{SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t g_helper = 0;

void pass_on(int signal_number) {
    if (g_helper > 0) ::kill(static_cast<pid_t>(g_helper), signal_number);
}

// The helper's path relative to the directory of this program, both in the build tree and
// where the package installs them.
std::string helper_path(const char* relative) {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<size_t>(length) >= self.size()) return relative;
    self.resize(static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + relative;
}

int report(const HelperProgram& helper, const std::string& message, int status) {
    const std::string line =
        "schnittpunkt-cli " + std::string(helper.command) + ": " + visible_text(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return status;
}

sigset_t passed_on_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : kPassedOnSignals) sigaddset(&set, signal_number);
    return set;
}

struct Helper {
    pid_t pid = -1;
    int error = 0;       // of a failed start
    int loader_fd = -1;  // the helper's standard error until its program runs
};

// Starts the helper with this program's arguments; signals are held back meanwhile, so that
// none falls between the start and the moment it can be passed on.
Helper start_helper(const std::string& helper, char** argv, int argc, const sigset_t& original) {
    std::vector<char*> arguments(argv, argv + argc);
    arguments[0] = const_cast<char*>(helper.c_str());
    arguments.push_back(nullptr);
    static std::string handover =
        std::string(kHandoverVariable) + "=" + std::to_string(kHandedOverStderr);
    std::vector<char*> environment{handover.data()};
    for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
    environment.push_back(nullptr);

    Helper started;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return Helper{-1, errno, -1};
    // Above the descriptors the helper is given, so that no dup2 below overwrites one of them.
    const int read_end = ::fcntl(pipe_ends[0], F_DUPFD_CLOEXEC, 10);
    const int write_end = ::fcntl(pipe_ends[1], F_DUPFD_CLOEXEC, 10);
    const int error = errno;
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    if (read_end < 0 || write_end < 0) {
        if (read_end >= 0) ::close(read_end);
        if (write_end >= 0) ::close(write_end);
        return Helper{-1, error, -1};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without a standard error there is nothing to hand over; the helper starts without one.
    if (::fcntl(STDERR_FILENO, F_GETFD) >= 0) {
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, kHandedOverStderr);
        posix_spawn_file_actions_adddup2(&actions, write_end, STDERR_FILENO);
    } else {
        environment.erase(environment.begin());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    const sigset_t defaults = passed_on_signals();
    posix_spawnattr_setsigmask(&attributes, &original);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    started.error = ::posix_spawn(&started.pid, helper.c_str(), &actions, &attributes,
                                  arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(write_end);
    started.loader_fd = read_end;
    if (started.error != 0) started.pid = -1;
    return started;
}

// Everything the loader wrote before the helper's program took its standard error back.
std::string read_until_started(int fd) {
    std::string text;
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got > 0) {
            text.append(block, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

// Ends this program as the signal ended the helper, so that the caller sees the same.
int end_like(int signal_number) {
    ::signal(signal_number, SIG_DFL);
    const sigset_t set = passed_on_signals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal_number);
    return 128 + signal_number;
}

bool names_memory(const std::string& loader_text) {
    for (const char* word : {"memory", "map", "allocate"}) {
        if (loader_text.find(word) != std::string::npos) return true;
    }
    return false;
}

int outcome(const HelperProgram& helper, int status, const std::string& loader_text) {
    const std::string name(helper.name);
    if (WIFSIGNALED(status)) {
        const int signal_number = WTERMSIG(status);
        for (const int passed_on : kPassedOnSignals) {
            if (signal_number == passed_on) return end_like(signal_number);
        }
        const char* signal_name = ::sigabbrev_np(signal_number);
        return report(
            helper,
            name + " ist abgebrochen (SIG" +
                std::string(signal_name != nullptr ? signal_name : std::to_string(signal_number)) +
                "), vermutlich war nicht genug Speicher frei",
            1);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    // 127 before the program ran: the loader could not bring in its libraries.
    if (code == 127 && !loader_text.empty()) {
        return report(helper,
                      names_memory(loader_text)
                          ? "kein Speicher, um " + name + " zu laden"
                          : name +
                                " kann nicht geladen werden: eine Bibliothek fehlt oder ist "
                                "beschädigt",
                      1);
    }
    std::fwrite(loader_text.data(), 1, loader_text.size(), stderr);
    return code;
}

}  // namespace

HelperProgram plot_helper() {
    return {"plot", SCHNITTPUNKT_PLOT_HELPER, "das Zeichenprogramm"};
}

HelperProgram analysis_helper(std::string_view command) {
    return {command, SCHNITTPUNKT_ANALYSIS_HELPER, "das Rechenprogramm"};
}

int launch_helper(const HelperProgram& program, int argc, char** argv) {
    const std::string helper = helper_path(program.relative_path);
    const sigset_t held = passed_on_signals();
    sigset_t original;
    ::pthread_sigmask(SIG_BLOCK, &held, &original);
    struct sigaction forward {};
    forward.sa_handler = pass_on;
    for (const int signal_number : kPassedOnSignals) ::sigaction(signal_number, &forward, nullptr);
    const Helper started = start_helper(helper, argv, argc, original);
    g_helper = started.pid;
    ::pthread_sigmask(SIG_SETMASK, &original, nullptr);
    if (started.pid < 0) {
        if (started.loader_fd >= 0) ::close(started.loader_fd);
        if (started.error == ENOMEM || started.error == EAGAIN) {
            return report(program, "kein Speicher, um " + std::string(program.name) + " zu starten",
                          1);
        }
        return report(program,
                      std::string(program.name) + " \"" + helper +
                          "\" kann nicht gestartet werden: " + german_reason(started.error),
                      kExitIo);
    }
    const std::string loader_text = read_until_started(started.loader_fd);
    ::close(started.loader_fd);
    return outcome(program, wait_for(started.pid), loader_text);
}

}  // namespace schnittpunkt
