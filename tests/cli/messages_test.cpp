// Every message is German whatever the locale, and control characters of the input come out
// visibly in messages and results.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "messages/system_error_text.h"

namespace schnittpunkt::testing {
namespace {

// Walks through the errors that files and streams commonly raise and then one rare error, which
// shows the fallback form: the word "Fehler", the number and the symbolic name.
TEST(SystemErrorText, EveryFileAndStreamErrorHasAGermanText) {
    for (const int error : {ENOENT, ENOTDIR,      EISDIR, EACCES, EPERM,  EROFS,  ENOSPC, EDQUOT,
                            EFBIG,  ENAMETOOLONG, ELOOP,  EBUSY,  EXDEV,  EIO,    EMFILE, ENFILE,
                            EINVAL, EPIPE,        EBADF,  ENXIO,  ENODEV, ENOMEM, ETXTBSY}) {
        const std::string text = german_reason(error);
        // "Fehler" marks the fallback, so finding it would mean that this error has no text of its
        // own.
        EXPECT_EQ(text.find("Fehler"), std::string::npos) << error << ": " << text;
        // Also rules out that the system's own text was passed through.
        EXPECT_NE(text, std::strerror(error)) << error;
    }
    // A rare one still says which it is, in no language of the locale.
    EXPECT_EQ(german_reason(EHWPOISON), "Fehler " + std::to_string(EHWPOISON) + " (EHWPOISON)");
}

// Scratch names are fixed within a process, so leftovers are removed first and the folder starts
// empty.
std::string fresh_folder(const std::string& name) {
    const std::string folder = scratch_path(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// output is joined to the folder by the test, and reason is only the end of the expected message.
struct FailedSave {
    const char* name;
    std::string output;  // inside the scratch folder
    const char* reason;
};

// The failures a user meets when naming the file, each told in German under the C locale.
TEST(PlotMessages, FailedSavesNameTheReasonInGerman) {
    const std::string folder = fresh_folder("messages");
    std::ofstream(folder + "/file") << "x";
    // The two links point at each other, relative to their own folder, so resolving either never
    // reaches a file.
    std::filesystem::create_symlink("loop-b", folder + "/loop-a");
    std::filesystem::create_symlink("loop-a", folder + "/loop-b");
    // Each path fails for a different reason. The long name has 304 characters, above the usual
    // limit of 255 for one name, and "." makes the output the folder itself.
    const FailedSave cases[] = {
        {"missing folder", "missing/bild.png", "Datei oder Verzeichnis nicht gefunden"},
        {"a file as folder", "file/bild.png", "ein Teil des Pfads ist kein Verzeichnis"},
        {"a folder", ".", "ist ein Verzeichnis"},
        {"name too long", std::string(300, 'n') + ".png", "der Dateiname ist zu lang"},
        {"link loop", "loop-a/bild.png", "zu viele Ebenen symbolischer Verkn\u00fcpfungen"},
    };
    for (const FailedSave& c : cases) {
        // The message must repeat the path exactly as it was passed, including the "/." of the
        // folder case.
        const std::string output = folder + "/" + c.output;
        const CliResult result =
            run_cli({"plot", "--output", output, "x"}, {}, {"LC_ALL=C", "LANG=C"});
        EXPECT_EQ(result.status, 3) << c.name;
        EXPECT_EQ(result.err, "schnittpunkt-cli plot: die Datei \"" + output +
                                  "\" kann nicht geschrieben werden: " + c.reason + "\n")
            << c.name;
    }
}

TEST(StreamMessages, ReadingAFolderIsToldInGerman) {
    const std::string folder = fresh_folder("messages-stdin");
    const std::string err = folder + "/stderr";
    // Opening a folder for reading works; the failure comes with the program's first read, which
    // is the message under test.
    const int in_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int out_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The error text goes to a file and is read only after the program has ended, so no pipe has
    // to be drained meanwhile.
    EXPECT_EQ(wait_cli(start_cli({"eval"}, in_fd, out_fd, err_fd)), 3);
    close(in_fd);
    close(out_fd);
    close(err_fd);
    std::ifstream text(err);
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(
        line,
        "schnittpunkt-cli: die Standardeingabe kann nicht gelesen werden: ist ein Verzeichnis");
}

// out and err are both compared, since the escapes may appear in a result as well as in a message.
struct Visible {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string err;
};

TEST(VisibleText, ControlCharactersAreWrittenAsEscapes) {
    const Visible cases[] = {
        {"a substituted text",
         {"at", "--detail"},
         std::string("1\tx+\x01\n"),
         "Syntaxfehler\t1\t3ff0000000000000\t(1)+\\x01\n",
         ""},
        {"a number with NUL",
         {"at"},
         std::string("1\0\tx\n", 5),
         "\n",
         "schnittpunkt-cli at: Zeile 1: X ist keine Zahl: \"1\\0\"\n"},
        {"a usage error",
         {"eval", "--x\x1b[31m"},
         "",
         "",
         "schnittpunkt-cli eval: unerwartetes Argument: \"--x\\x1b[31m\" (was mit \"-\" beginnt, "
         "steht hinter \"--\")\nHilfe: schnittpunkt-cli eval --help\n"},
    };
    for (const Visible& c : cases) {
        const CliResult result = run_cli(c.arguments, c.input);
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_EQ(result.err, c.err) << c.name;
    }
}

}  // namespace
}  // namespace schnittpunkt::testing
