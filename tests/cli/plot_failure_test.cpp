// What ends the drawing helper ends `plot` with a German message and a documented status, and a
// signal that ends `plot` ends the helper too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct Limited {
    int status;
    std::string err;
};

[[maybe_unused]] Limited plot_limited(const std::string& output, rlim_t memory_limit) {
    const std::string err_path = scratch_path("limited-stderr");
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t child = start_cli({"plot", "--output", output, "sin(x)", "x"}, in, out, err,
                                  RLIM_INFINITY, memory_limit);
    Limited result{wait_cli(child), ""};
    close(in);
    close(out);
    close(err);
    result.err = read_file(err_path);
    return result;
}

// From too little to start the helper up to plenty, in steps: never an abort or a crash, and a
// failure always has the program's own German line.
TEST(PlotFailure, MemoryLimitsGiveAStatusAndAGermanMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here";
#else
    for (const std::string name : {"limited.png", "limited.svg"}) {
        const std::string output = scratch_path(name);
        for (rlim_t megabytes = 8; megabytes <= 200; megabytes += 4) {
            std::filesystem::remove(output);
            const Limited result = plot_limited(output, megabytes << 20);
            const std::string where =
                name + " at " + std::to_string(megabytes) + " MB: " + result.err;
            ASSERT_TRUE(result.status == 0 || result.status == 1 || result.status == 3) << where;
            EXPECT_EQ(result.err.find("terminate called"), std::string::npos) << where;
            if (result.status == 0) {
                EXPECT_TRUE(std::filesystem::exists(output)) << where;
            } else {
                EXPECT_NE(result.err.find("schnittpunkt-cli plot: "), std::string::npos) << where;
                EXPECT_FALSE(std::filesystem::exists(output)) << where;
            }
        }
    }
#endif
}

class PlotSignal : public ::testing::TestWithParam<int> {};

// The signal reaches `plot` while its helper draws: both end, and the old file stays.
TEST_P(PlotSignal, EndsTheHelperAndThePlot) {
    const int signal_number = GetParam();
    const std::string folder = scratch_path("plot-signal");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string output = folder + "/bild.png";
    std::ofstream(output) << "alt";
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // A long second function keeps the helper at work well past the signal, however quick the
    // picture itself is.
    std::string slow = "sin(x)";
    for (int i = 0; i < 3000; ++i) slow += "+sin(x)";
    const pid_t plot = start_cli(
        {"plot", "--width", "8000", "--height", "8000", "--output", output, "sin(x)", slow}, in,
        out, out);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(plot, signal_number), 0);
    int status = 0;
    ASSERT_EQ(waitpid(plot, &status, 0), plot);
    close(in);
    close(out);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    // A helper left running would replace the file within this time.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(read_file(output), "alt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, PlotSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace schnittpunkt::testing
