/*
 * Tests the program at the edges of its streams and resources: full devices, size and memory
 * limits, closed pipes, unreadable input, line-by-line answers and the libraries it loads. Most
 * tests prepare descriptors, hand them to start_cli, wait for the status and only then read back
 * the files the run wrote. The filter test instead talks to the running program through two pipes,
 * where the order of writing, reading and closing matters. Helper files have fixed scratch names,
 * so a later run or call overwrites an earlier one's.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

// Shared by every command in the full-device test: the wording may not depend on which command was
// writing.
const std::string kFullMessage =
    "schnittpunkt-cli: die Standardausgabe kann nicht geschrieben werden: kein Platz mehr auf "
    "dem Gerät\n";

// A descriptor that closes itself; opened close-on-exec, so only the started program's
// standard streams reach it.
struct Fd {
    // -1 means that nothing is held.
    int fd = -1;
    explicit Fd(int value = -1) : fd(value) {}
    // Ownership moves: the source is left at -1, so its destructor closes nothing. Declaring this
    // constructor also removes copying, which would close one descriptor twice.
    Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
    ~Fd() { reset(); }
    // Can be called repeatedly. Forgetting the number matters, because the system may reuse it and
    // a second close would hit an unrelated file.
    void reset() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

// The mode counts only when flags hold O_CREAT. Throwing ends the test at once instead of starting
// the program with -1 as a stream.
Fd open_file(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    return Fd(fd);
}

// Both ends are close-on-exec. A program that inherited the write end of its own input pipe would
// never see that input end.
struct Pipe {
    Fd read;
    Fd write;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        read.fd = ends[0];
        write.fd = ends[1];
    }
};

// A file that can't be opened reads as an empty text.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

// A run with standard input from a file and standard output to the given path.
CliResult run_to(const std::vector<std::string>& arguments, const std::string& in_path,
                 const std::string& out_path, rlim_t file_size_limit = RLIM_INFINITY) {
    const std::string err_path = scratch_path("io-stderr");
    Fd in = open_file(in_path, O_RDONLY);
    Fd out = open_file(out_path, O_WRONLY | O_CREAT | O_TRUNC);
    Fd err = open_file(err_path, O_WRONLY | O_CREAT | O_TRUNC);
    CliResult result;
    // The files are read only after the program has ended, when its output is complete.
    result.status = wait_cli(start_cli(arguments, in.fd, out.fd, err.fd, file_size_limit));
    // Reading /dev/full yields zero bytes without end, so read_file would never return.
    result.out = out_path == "/dev/full" ? "" : read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

// Every call writes the same path, so a second call replaces the text behind a path returned
// earlier.
std::string input_file(const std::string& text) {
    const std::string path = scratch_path("io-stdin");
    write_file(path, text);
    return path;
}

TEST(StandardOutput, FullDeviceFailsEveryCommand) {
    const std::vector<std::string> runs[] = {
        {"eval", "1"},    {"eval"},  // the batch below
        {"at", "1", "x"}, {"at"},           {"zeros", "--x-min=-1", "--x-max=1", "x"},
        {"--help"},       {"at", "--help"}, {"--version"},
    };
    // One line serves both batch commands: at takes it as X and a function, and whatever eval
    // answers to it can't be written either.
    const std::string in = input_file("1\t2\n");
    for (const auto& arguments : runs) {
        const CliResult result = run_to(arguments, in, "/dev/full");
        EXPECT_EQ(result.err, kFullMessage) << arguments.front();
        EXPECT_EQ(result.status, 3) << arguments.front();
    }
}

// 200,000 lines of "1" give 400,000 bytes; the limit lets a quarter of them through.
TEST(StandardOutput, FileSizeLimitEndsTheBatch) {
    // 102,400 bytes, or 51,200 of the two-byte lines. By default the system kills a process that
    // exceeds this limit, which wait_cli would give as -1; status 3 shows that the program handled
    // the failed write.
    constexpr rlim_t kLimit = 100 * 1024;
    const std::string out_path = scratch_path("limited.txt");
    const CliResult result =
        run_to({"eval"}, input_file(repeated("1\n", 200000)), out_path, kLimit);
    EXPECT_EQ(result.err,
              "schnittpunkt-cli: die Standardausgabe kann nicht geschrieben werden: die Datei "
              "würde größer als erlaubt\n");
    EXPECT_EQ(result.status, 3);
    // Output is kept right up to the limit, with nothing lost before the failing write.
    EXPECT_EQ(result.out, repeated("1\n", kLimit / 2));
}

TEST(StandardOutput, ClosedPipeEndsQuietly) {
    const std::vector<std::string> runs[] = {{"eval", "1"}, {"eval"}, {"at"}};
    const std::string in = input_file(repeated("1\tx\n", 100000));
    const std::string err_path = scratch_path("pipe-stderr");
    for (const auto& arguments : runs) {
        Pipe out;
        // With no reader left before the start, the first write already fails. A process killed by
        // the default SIGPIPE would give -1 instead of 3.
        out.read.reset();
        Fd input = open_file(in, O_RDONLY);
        Fd err = open_file(err_path, O_WRONLY | O_CREAT | O_TRUNC);
        EXPECT_EQ(wait_cli(start_cli(arguments, input.fd, out.write.fd, err.fd)), 3)
            << arguments.size();
        EXPECT_EQ(read_file(err_path), "") << arguments.size();
    }
}

TEST(StandardInput, ReadErrorIsReported) {
    // Opening a directory for reading succeeds and only read fails, so the error arises inside the
    // program and not in open_file.
    const std::string directory = std::filesystem::temp_directory_path();
    for (const char* command : {"eval", "at"}) {
        const CliResult result = run_to({command}, directory, scratch_path("read-error.txt"));
        EXPECT_EQ(result.err,
                  "schnittpunkt-cli: die Standardeingabe kann nicht gelesen werden: ist ein "
                  "Verzeichnis\n")
            << command;
        EXPECT_EQ(result.status, 3) << command;
    }
}

// What the program has written within ten seconds; the test only waits, it does not time.
std::string read_within(int fd, size_t length) {
    std::string text;
    while (text.size() < length) {
        pollfd ready{fd, POLLIN, 0};
        // The ten seconds apply to each wait and start again after every piece that arrives.
        if (poll(&ready, 1, 10000) <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        // A piece may carry more than was asked for. The surplus is kept, so the caller's
        // comparison sees unexpected output.
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// As a filter each result comes as soon as its line is complete, not when the input ends.
TEST(Filter, AnswersEachLineBeforeTheNextArrives) {
    // first is sent while the input stays open and must already produce first_out; second
    // completes any open line and is followed by the end of input.
    struct Case {
        std::vector<std::string> arguments;
        std::string first, first_out, second, second_out;
        int status;
    };
    // The points of one function wait for each other only while more lines are there.
    std::string run_in, run_out;
    // Only the first line names a function; an empty second field takes over the previous one, so
    // "2\t" gives 4. The input is about 1,400 bytes and fits into a pipe, so writing it can't
    // block.
    for (int i = 1; i <= 300; ++i) {
        run_in += std::to_string(i) + (i == 1 ? "\tx*2\n" : "\t\n");
        run_out += std::to_string(2 * i) + "\n";
    }
    // Several first parts end inside a line: "2+" must wait until "2\n" makes it 2+2, and "4" with
    // only a line end still uses x^3, giving 64 and the derivative 48.
    const Case cases[] = {
        {{"eval"}, "1+1\n2+", "2\n", "2\n", "4\n", 0},
        {{"at"}, "1\tx+1\r\n", "2\n", "2\t\n", "3\n", 0},
        {{"at", "--detail"}, "0\t1/x\n", "\t12\t3ff0000000000000\t1/(0)\n", "x\t\n", "\n", 2},
        {{"at"}, run_in + "301", run_out, "\t\n", "602\n", 0},
        {{"at", "--derivative"}, "2\tx^3\n3\t\n4", "8\t12\n27\t27\n", "\n", "64\t48\n", 0},
    };
    for (const Case& c : cases) {
        Pipe in;
        Pipe out;
        const std::string err_path = scratch_path("filter-stderr");
        Fd err = open_file(err_path, O_WRONLY | O_CREAT | O_TRUNC);
        const pid_t child = start_cli(c.arguments, in.read.fd, out.write.fd, err.fd);
        // The program now has its own copies. If this process kept the write end of out, the read
        // after the last line would never meet the end of the output.
        in.read.reset();
        out.write.reset();
        ASSERT_EQ(write(in.write.fd, c.first.data(), c.first.size()), ssize_t(c.first.size()));
        EXPECT_EQ(read_within(out.read.fd, c.first_out.size()), c.first_out);
        ASSERT_EQ(write(in.write.fd, c.second.data(), c.second.size()), ssize_t(c.second.size()));
        // Ends the program's input; without this it would wait for more lines and wait_cli would
        // not return.
        in.write.reset();
        // Asks for one byte more than expected, so the read goes on to the end of the output and
        // catches anything extra.
        EXPECT_EQ(read_within(out.read.fd, c.second_out.size() + 1), c.second_out);
        EXPECT_EQ(wait_cli(child), c.status);
    }
}

// eval, at and zeros never need Qt; the dynamic loader's trace shows every library loaded.
TEST(StartUp, OnlyPlotLoadsQt) {
    const std::vector<std::string> engine_runs[] = {
        {"eval", "1"}, {"at", "1", "x"}, {"zeros", "x"}, {"--help"}};
    for (const auto& arguments : engine_runs) {
        const CliResult result = run_cli(arguments, "", {"LD_DEBUG=libs"});
        // Proves that the trace was written at all; otherwise the missing Qt name in the next
        // check would mean nothing.
        EXPECT_NE(result.err.find("libc.so"), std::string::npos) << "no loader trace";
        EXPECT_EQ(result.err.find("libQt6"), std::string::npos) << arguments.front();
    }
    const CliResult plot =
        run_cli({"plot", "--output", scratch_path("startup.png"), "x"}, "", {"LD_DEBUG=libs"});
    // The counterpart: the trace does show Qt by this name when it is loaded.
    EXPECT_NE(plot.err.find("libQt6Gui"), std::string::npos);
}

// Arb is loaded only by the search's helper, not by eval, at or the help.
TEST(StartUp, OnlyTheSearchLoadsArb) {
    const std::vector<std::string> engine_runs[] = {{"eval", "1"}, {"at", "1", "x"}, {"--help"}};
    for (const auto& arguments : engine_runs) {
        const CliResult result = run_cli(arguments, "", {"LD_DEBUG=libs"});
        EXPECT_NE(result.err.find("libc.so"), std::string::npos) << "no loader trace";
        EXPECT_EQ(result.err.find("libflint"), std::string::npos) << arguments.front();
    }
    const CliResult zeros = run_cli({"zeros", "x"}, "", {"LD_DEBUG=libs"});
    EXPECT_NE(zeros.err.find("libflint"), std::string::npos);
    // The loader writes its trace to standard error, so the result can still be compared exactly.
    EXPECT_EQ(zeros.out, "0.0000000000\t0.0000000000\n");
}

// The command alone, without its drawing helper, still evaluates and says what is missing.
TEST(StartUp, MissingPlotHelperIsReported) {
    const std::string copy = scratch_path("lonely-cli");
    // Only the executable is copied, so nothing that normally stands beside it is found from the
    // new place.
    std::filesystem::copy_file(SCHNITTPUNKT_CLI, copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    const std::string out_path = scratch_path("lonely-out");
    const std::string err_path = scratch_path("lonely-err");
    // The second command appends to the error file, keeping what eval may have written. The shell
    // returns the status of its last command, so the 3 below is that of plot.
    const std::string command = copy + " eval 1 >" + out_path + " 2>" + err_path + "; " + copy +
                                " plot --output x.png x 2>>" + err_path;
    const int status = std::system(command.c_str());
    EXPECT_EQ(read_file(out_path), "1\n");
    const std::string err = read_file(err_path);
    EXPECT_NE(err.find("schnittpunkt-cli plot: das Zeichenprogramm"), std::string::npos) << err;
    EXPECT_NE(err.find("kann nicht gestartet werden"), std::string::npos) << err;
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

// A text that needs more memory than the process may have ends with a message, not an abort.
TEST(Memory, RunningOutIsAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
    constexpr rlim_t kLimit = 256u << 20;
    // 32 Mi times "1+" makes a single line of 64 MiB, against 256 MiB of address space.
    const std::string in = input_file(repeated("1+", 32 << 20) + "1\n");
    for (const std::string& command : {std::string("eval"), std::string("at")}) {
        // The file behind in is read completely before input_file overwrites that same file with
        // the longer text. eval must therefore come first in the loop, while the file still holds
        // its own input.
        const std::string line_input = command == "at" ? input_file("0\t" + read_file(in)) : in;
        const std::string err_path = scratch_path("memory-stderr");
        Fd input = open_file(line_input, O_RDONLY);
        Fd out = open_file(scratch_path("memory-out"), O_WRONLY | O_CREAT | O_TRUNC);
        Fd err = open_file(err_path, O_WRONLY | O_CREAT | O_TRUNC);
        // 1 is a normal exit; an abort would give -1.
        EXPECT_EQ(wait_cli(start_cli({command}, input.fd, out.fd, err.fd, RLIM_INFINITY, kLimit)),
                  1)
            << command;
        EXPECT_EQ(read_file(err_path), "schnittpunkt-cli: kein Speicher\n") << command;
    }
#endif
}

}  // namespace
}  // namespace schnittpunkt::testing
