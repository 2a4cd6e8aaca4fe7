// Saving keeps what it replaces: links, owners, other names of the file, and the old file itself
// when a save is cut short by an error or a signal.
#include "picture/picture_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace schnittpunkt {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test runs going on at the same time apart. What an earlier
// folder of that name held is deleted first, so two tests of one run must not share a name.
std::string fresh_folder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("schnittpunkt-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A file that can't be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Sorted because a directory is iterated in no particular order. Hidden names are listed too, so a
// temporary file left behind shows up in the comparisons.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// umask can only be read by setting it, so it is set to 0 for a moment and put back. With a mask
// of 022 the result is 0644.
mode_t creation_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

TEST(PictureFile, DanglingLinkGetsItsTargetAndStaysALink) {
    const std::string folder = fresh_folder("dangling");
    const std::string link = folder + "/bild.png";
    // The relative target is resolved from the link's own folder, not from the working directory.
    ASSERT_EQ(symlink("ziel.png", link.c_str()), 0);
    ASSERT_EQ(write_picture_file(link, "neu"), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(folder + "/ziel.png"), "neu");
    struct stat target;
    // stat follows the link, so this is the mode of ziel.png.
    ASSERT_EQ(stat(link.c_str(), &target), 0);
    EXPECT_EQ(target.st_mode & 07777, creation_mode());
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"bild.png", "ziel.png"}));
}

TEST(PictureFile, DanglingLinkIntoAMissingFolderIsLeftAsItWas) {
    const std::string folder = fresh_folder("dangling-folder");
    const std::string link = folder + "/bild.png";
    ASSERT_EQ(symlink("fehlt/ziel.png", link.c_str()), 0);
    EXPECT_EQ(write_picture_file(link, "neu"), ENOENT);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"bild.png"});
}

// A save that fails after the target was created through the link takes it away again.
TEST(PictureFile, FailedSaveThroughADanglingLinkLeavesOnlyTheLink) {
    const std::string folder = fresh_folder("dangling-failed");
    const std::string link = folder + "/bild.png";
    ASSERT_EQ(symlink("ziel.png", link.c_str()), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with EFBIG instead.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    // Only the soft limit drops, as a lowered hard limit could not be raised again without
    // privileges. The text has 19 bytes, so it can't fit.
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    const int error = write_picture_file(link, "mehr als vier Bytes");
    // Put back before the checks, since the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"bild.png"});
}

TEST(PictureFile, ReplacedFileKeepsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string folder = fresh_folder("owner");
    const std::string path = folder + "/bild.png";
    std::ofstream(path) << "alt";
    ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
    // The mode is set after the owner because chown may clear the set-group-ID bit in 02640.
    ASSERT_EQ(chmod(path.c_str(), 02640), 0);
    ASSERT_EQ(write_picture_file(path, "neu"), 0);
    struct stat replaced;
    ASSERT_EQ(stat(path.c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_uid, 4321u);
    EXPECT_EQ(replaced.st_gid, 4322u);
    EXPECT_EQ(replaced.st_mode & 07777, 02640u);
    EXPECT_EQ(read_file(path), "neu");
}

// A rename replaces one name: another hard link keeps the old picture.
TEST(PictureFile, OtherHardLinkKeepsTheOldPicture) {
    const std::string folder = fresh_folder("hard-link");
    const std::string path = folder + "/bild.png", other = folder + "/kopie.png";
    std::ofstream(path) << "alt";
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    ASSERT_EQ(write_picture_file(path, "neu"), 0);
    EXPECT_EQ(read_file(path), "neu");
    EXPECT_EQ(read_file(other), "alt");
}

// Waits until a temporary file beside `path` appears; false when the save ended first.
bool temporary_appears(const std::string& folder, pid_t saver) {
    for (;;) {
        // The folder starts with the old picture alone, so a second name must be the temporary
        // file.
        if (names_in(folder).size() > 1) return true;
        int status = 0;
        // This reaps the child: after false the caller must not wait for it again, after true it
        // still has to.
        if (waitpid(saver, &status, WNOHANG) == saver) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

class SaveInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(SaveInterrupted, SignalRemovesTheTemporaryFileAndEndsTheProgram) {
    const int signal_number = GetParam();
    const std::string folder = fresh_folder("signal-" + std::to_string(signal_number));
    const std::string path = folder + "/bild.png";
    std::ofstream(path) << "alt";
    // Large enough that writing and syncing it takes a while; larger again if it was too quick.
    for (size_t size = size_t{64} << 20; size <= size_t{512} << 20; size *= 2) {
        // Built before the fork, so the child does nothing but save. The sizes tried are 64, 128,
        // 256 and 512 MiB.
        const std::string picture(size, 'p');
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        // _exit keeps the child from running the test program's exit handlers or flushing its
        // copied output buffers.
        if (saver == 0) _exit(write_picture_file(path, picture));
        if (!temporary_appears(folder, saver)) continue;
        // Works even if the child has just ended, because it stays a zombie until the waitpid
        // below.
        ASSERT_EQ(kill(saver, signal_number), 0);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        if (WIFEXITED(status)) continue;  // finished before the signal came
        // The child has to die of the signal itself; catching it, cleaning up and exiting with a
        // code would not pass.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"bild.png"});
        EXPECT_EQ(read_file(path), "alt");
        return;
    }
    GTEST_SKIP() << "every save ended before the signal could come";
}

// sigabbrev_np gives the name without its prefix, TERM for SIGTERM, which is valid as a test name.
INSTANTIATE_TEST_SUITE_P(EndingSignals, SaveInterrupted, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace schnittpunkt
