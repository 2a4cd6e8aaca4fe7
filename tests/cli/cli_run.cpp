/*
 * Starts the command line program as a child process and collects what it prints. run_cli does the
 * whole round: it writes the input to a scratch file, spawns the child with its three standard
 * streams on files, waits, and reads the files back. start_cli only starts a child on the caller's
 * descriptors, with optional limits, and the caller then passes the pid to wait_cli. The scratch
 * names are fixed, so each run_cli overwrites the files of the one before.
 */
#include "cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace schnittpunkt::testing {
namespace {

// One directory per test process, removed when the process ends.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "schnittpunkt-cli-XXXXXX");
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real path
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
};

// The directory is made at the first call and removed with the other statics at normal process
// exit.
const std::string& scratch_dir() {
    static const ScratchDir dir;
    return dir.path;
}

void write_file(const std::string& path, std::string_view text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a child opens it.
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// An entry without '=' is returned whole, since find then gives npos.
std::string variable_name(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// Inherited variables named in overrides are left out before the overrides are added, so the child
// never sees an old value beside the new one.
std::vector<std::string> child_environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string name = variable_name(*entry);
        bool replaced = false;
        for (const std::string& change : overrides) replaced |= variable_name(change) == name;
        if (!replaced) result.emplace_back(*entry);
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

// The pointers borrow the strings' buffers: texts must outlive the result and stay unchanged. The
// closing null ends the array, as exec and spawn require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

std::string scratch_path(std::string_view name) {
    return scratch_dir() + "/" + std::string(name);
}

CliResult run_cli(const std::vector<std::string>& arguments, std::string_view input,
                  const std::vector<std::string>& environment) {
    const std::string in_path = scratch_path("stdin");
    const std::string out_path = scratch_path("stdout");
    const std::string err_path = scratch_path("stderr");
    write_file(in_path, input);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv[0] is the program itself, by convention; the caller's arguments follow.
    std::vector<std::string> argv_texts{SCHNITTPUNKT_CLI};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_texts = child_environment(environment);
    std::vector<char*> argv = pointers(argv_texts);
    std::vector<char*> envp = pointers(env_texts);

    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, SCHNITTPUNKT_CLI, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("cannot start " SCHNITTPUNKT_CLI);
    CliResult result;
    // Waits before reading, so the files hold all that the child wrote.
    result.status = wait_cli(child);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

pid_t start_cli(const std::vector<std::string>& arguments, int in, int out, int err,
                rlim_t file_size_limit, rlim_t memory_limit) {
    std::vector<std::string> argv_texts{SCHNITTPUNKT_CLI};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(argv_texts);
    // The argument array is built before the fork, so the child needs no allocation between fork
    // and exec.
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        const rlimit limit{file_size_limit, file_size_limit};
        // Limits set here survive execv and bind the program, not the test process. _exit skips
        // the destructors of statics, so a failing child does not remove the parent's scratch
        // directory.
        if (file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        const rlimit memory{memory_limit, memory_limit};
        if (memory_limit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &memory) != 0) _exit(126);
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        execv(SCHNITTPUNKT_CLI, argv.data());
        // Reached only when execv fails.
        _exit(127);
    }
    return child;
}

int wait_cli(pid_t child) {
    int wait_status = 0;
    // A signal can interrupt waitpid, so it is called again.
    while (waitpid(child, &wait_status, 0) < 0) {
    }
    // A child ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

}  // namespace schnittpunkt::testing
