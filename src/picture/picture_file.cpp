#include "picture/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "picture/removed_on_signal.h"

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

// A new file gets the permissions an ordinary create would give it; a replaced file keeps its
// own, and its owner and group as far as this process may give them.
int take_over_identity(int fd, const struct stat* existing) {
    if (existing == nullptr) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    }
    // Only root gives a file away; anyone may keep its group when they belong to it.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing->st_gid) != 0) {
        // The new file stays this process's own, as with any other program's save.
    }
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    return ::fchmod(fd, existing->st_mode & 07777) == 0 ? 0 : errno;
}

// The rename is on disk once its folder is; a file system that cannot sync folders says EINVAL.
int sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Creates the file (mkostemp's template, or an open through a link) and registers it for removal
// by a signal in one step; the descriptor, or -errno.
template <typename Create>
int create_removed_on_signal(const std::string& path, std::optional<RemovedOnSignal>& removal,
                             Create create) {
    const SignalsHeld held;
    const int fd = create();
    if (fd < 0) return -errno;
    removal.emplace(path);
    return fd;
}

int replace_file(const std::string& path, const struct stat* existing, std::string_view bytes) {
    const std::string target = final_target(path);
    std::string temporary = folder_of(target) + "/." + name_of(target) + ".XXXXXX";
    std::optional<RemovedOnSignal> removal;
    const int fd = create_removed_on_signal(
        temporary, removal, [&temporary] { return ::mkostemp(temporary.data(), O_CLOEXEC); });
    if (fd < 0) return -fd;
    int error = write_all(fd, bytes);
    if (error == 0) error = take_over_identity(fd, existing);
    // On disk before the rename, so that a late write error cannot leave a broken file behind.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return sync_folder(folder_of(target));
}

int replace_regular_file(const std::string& path, const struct stat& existing,
                         std::string_view bytes) {
    // A file we may not write stays, as it would for an ordinary save.
    if (::access(path.c_str(), W_OK) != 0) return errno;
    return replace_file(path, &existing, bytes);
}

// A link whose target does not exist yet: the target is created through the link, as an
// ordinary save would create it (the kernel's rules for links in shared folders apply), and is
// then replaced like any file behind a link. A failed save removes it again.
int save_through_dangling_link(const std::string& path, std::string_view bytes) {
    std::string target;
    std::optional<RemovedOnSignal> removal;
    const int fd = create_removed_on_signal(target, removal, [&] {
        const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (created >= 0) target = final_target(path);
        return created;
    });
    if (fd < 0) return -fd;
    ::close(fd);
    const int error = replace_file(path, nullptr, bytes);
    if (error != 0) ::unlink(target.c_str());
    return error;
}

bool is_link(const std::string& path) {
    struct stat link;
    return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
}

}  // namespace

int write_picture_file(const std::string& path, std::string_view bytes) {
    if (path == "-") return write_all(STDOUT_FILENO, bytes);
    struct stat existing;
    if (::stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT) return errno;
        if (is_link(path)) return save_through_dangling_link(path, bytes);
        return replace_file(path, nullptr, bytes);
    }
    if (S_ISDIR(existing.st_mode)) return EISDIR;
    if (!S_ISREG(existing.st_mode)) return write_directly(path, bytes);
    return replace_regular_file(path, existing, bytes);
}

}  // namespace schnittpunkt
