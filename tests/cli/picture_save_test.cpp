/*
 * Checks how plot saves a picture: ordinary files, links, devices, FIFOs and standard output.
 * plot_to builds the arguments, run_cli or run_limited runs them, and the tests then look at the
 * file system as well as at status and messages. A failed save must leave the old file untouched,
 * and a successful one must keep links and permissions. Special files must stay what they are.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cli_run.h"

namespace schnittpunkt::testing {
namespace {

const std::vector<std::string> kPlot = {"plot", "--x-min=-10", "--x-max=10", "--y-min=-10",
                                        "--y-max=10"};
// The eight bytes that begin every PNG file, enough to tell that a picture arrived.
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// The function comes last, after all options. The sizes and functions differ between tests to get
// larger or visibly different pictures.
std::vector<std::string> plot_to(const std::string& output, const std::string& function = "x",
                                 const std::string& size = "545") {
    std::vector<std::string> arguments = kPlot;
    arguments.insert(arguments.end(), {"--width", size, "--output", output, function});
    return arguments;
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs with /dev/null as input, standard output and error to files, and a file-size limit.
CliResult run_limited(const std::vector<std::string>& arguments, rlim_t file_size_limit) {
    // The limit holds for every file the program writes, so these two are bound by it as well; the
    // expected message is far shorter than the 4096 bytes used.
    const std::string out = scratch_path("save-stdout"), err = scratch_path("save-stderr");
    const int in_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    CliResult result;
    result.status = wait_cli(start_cli(arguments, in_fd, out_fd, err_fd, file_size_limit));
    close(in_fd);
    close(out_fd);
    close(err_fd);
    result.out = read_file(out);
    result.err = read_file(err);
    return result;
}

// The order of the entries is unspecified, so callers compare only the count or a folder with one
// file.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

std::string fresh_folder(const std::string& name) {
    const std::string folder = scratch_path(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(PictureSave, FullDeviceIsAnIoFailureNamingFileAndReason) {
    const CliResult result = run_cli(plot_to("/dev/full"));
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "schnittpunkt-cli plot: die Datei \"/dev/full\" kann nicht geschrieben werden: "
              "kein Platz mehr auf dem Gerät\n");
    // A save that renamed a finished file over its target would turn the device into a regular
    // file.
    struct stat device;
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device was replaced";
}

// A save that cannot finish leaves the old file as it was, and no temporary file behind. The
// fast oscillations make files of several times the limit.
TEST(PictureSave, FileSizeLimitKeepsTheOldFile) {
    const std::string folder = fresh_folder("save-limit");
    for (const std::string name : {"old.png", "old.svg"}) {
        const std::string path = folder + "/" + name;
        ASSERT_EQ(run_cli(plot_to(path, "sin(30*x)", "1500")).status, 0);
        const std::string before = read_file(path);
        // Shows that such pictures are at least twice the limit, so the next save really runs into
        // it.
        ASSERT_GT(before.size(), 8192u);
        // Draws cos instead of sin, so a replaced file would differ from the old one. The limit is
        // 4096 bytes, and status 3 rather than -1 means that the program survived exceeding it.
        const CliResult result = run_limited(plot_to(path, "cos(30*x)", "1500"), 4096);
        EXPECT_EQ(result.status, 3) << name;
        EXPECT_EQ(result.err, "schnittpunkt-cli plot: die Datei \"" + path +
                                  "\" kann nicht geschrieben werden: die Datei würde größer als "
                                  "erlaubt\n");
        EXPECT_EQ(read_file(path), before) << name;
    }
    // Exactly old.png and old.svg; a temporary file left by either failed save would raise the
    // count.
    EXPECT_EQ(names_in(folder).size(), 2u);
}

TEST(PictureSave, PathIsUsedByteForByte) {
    const std::string folder = fresh_folder("save-bytes");
    // The byte ff never occurs in valid UTF-8, so turning the path into Unicode text and back
    // would change the name.
    const std::string name = "bad\xff.png";
    ASSERT_EQ(run_cli(plot_to(folder + "/" + name)).status, 0);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{name});
}

TEST(PictureSave, StandardOutputAndFifoAreWrittenDirectly) {
    const CliResult to_stdout = run_cli(plot_to("-"));
    EXPECT_EQ(to_stdout.status, 0);
    EXPECT_EQ(to_stdout.out.substr(0, 8), kPngSignature);

    const std::string fifo = scratch_path("save-fifo");
    // mkfifo fails when the path already exists.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO blocks until the other end is opened too, so reading needs its own thread
    // while run_cli waits for the program.
    std::thread reader([&] { received = read_file(fifo); });
    EXPECT_EQ(run_cli(plot_to(fifo)).status, 0);
    // received belongs to the thread until the join; reading it earlier would be a data race.
    reader.join();
    EXPECT_EQ(received.substr(0, 8), kPngSignature);
    struct stat node;
    ASSERT_EQ(stat(fifo.c_str(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
}

// Replacing a file through a link replaces the link's target and keeps its permissions.
TEST(PictureSave, ReplacedFileKeepsLinkAndMode) {
    const std::string folder = fresh_folder("save-link");
    const std::string target = folder + "/target.png", link = folder + "/link.png";
    ASSERT_EQ(run_cli(plot_to(target)).status, 0);
    // Set explicitly, so the later check doesn't depend on the mode that a new file gets.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The relative target is resolved from the link's own folder.
    ASSERT_EQ(symlink("target.png", link.c_str()), 0);
    const std::string before = read_file(target);
    ASSERT_EQ(run_cli(plot_to(link, "x^2")).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // x^2 instead of x makes the new picture differ, which proves that the save went through the
    // link.
    EXPECT_NE(read_file(target), before);
    struct stat replaced;
    ASSERT_EQ(stat(target.c_str(), &replaced), 0);
    // st_mode also holds the file type; the mask leaves the permission bits.
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace schnittpunkt::testing
