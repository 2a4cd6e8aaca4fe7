#include "picture/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace schnittpunkt {
namespace {

// 0, or the errno of the first write that failed; interrupted and short writes go on.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int write_directly(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = write_all(fd, bytes);
    if (::close(fd) != 0 && error == 0) return errno;
    return error;
}

// The file a symbolic link finally names, so that the link stays and its target is replaced.
std::string final_target(const std::string& path) {
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file gets the permissions an ordinary create would give it; a replaced file keeps its own.
mode_t mode_for(const struct stat* existing) {
    if (existing != nullptr) return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int replace_file(const std::string& path, const struct stat* existing, std::string_view bytes) {
    const std::string target = final_target(path);
    std::string temporary = folder_of(target) + "/." + name_of(target) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = write_all(fd, bytes);
    if (error == 0 && ::fchmod(fd, mode_for(existing)) != 0) error = errno;
    // On disk before the rename, so that a late write error cannot leave a broken file behind.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

}  // namespace

int write_picture_file(const std::string& path, std::string_view bytes) {
    if (path == "-") return write_all(STDOUT_FILENO, bytes);
    struct stat existing;
    if (::stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT) return errno;
        return replace_file(path, nullptr, bytes);
    }
    if (S_ISDIR(existing.st_mode)) return EISDIR;
    if (!S_ISREG(existing.st_mode)) return write_directly(path, bytes);
    // A file we may not write stays, as it would for an ordinary save.
    if (::access(path.c_str(), W_OK) != 0) return errno;
    return replace_file(path, &existing, bytes);
}

}  // namespace schnittpunkt
