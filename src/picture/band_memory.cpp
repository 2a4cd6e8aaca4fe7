#include "picture/band_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>

namespace schnittpunkt {
namespace {

// Rows start on a 64-byte boundary, so that a band of at most 64 rows is whole pages.
constexpr size_t kRowAlignment = 64;

size_t round_up(size_t value, size_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

BandMemory::BandMemory(int32_t width, int32_t height, size_t band_bytes_goal) {
    const long page_size = ::sysconf(_SC_PAGESIZE);
    if (width <= 0 || height <= 0 || page_size <= 0) return;
    const auto page = static_cast<size_t>(page_size);
    bytes_per_line_ = round_up(static_cast<size_t>(width) * 4, kRowAlignment);
    const size_t rows_step = page / std::gcd(bytes_per_line_, page);
    const size_t goal_rows = band_bytes_goal / bytes_per_line_ / rows_step * rows_step;
    const size_t all_rows = round_up(static_cast<size_t>(height), rows_step);
    band_rows_ = static_cast<int32_t>(std::clamp(goal_rows, rows_step, all_rows));
    band_bytes_ = static_cast<size_t>(band_rows_) * bytes_per_line_;
    bands_ = (static_cast<size_t>(height) + static_cast<size_t>(band_rows_) - 1) /
             static_cast<size_t>(band_rows_);
    const int fd = ::memfd_create("schnittpunkt-picture", MFD_CLOEXEC);
    if (fd < 0) return;
    const bool mapped = ::ftruncate(fd, static_cast<off_t>(2 * band_bytes_)) == 0 && map_bands(fd);
    ::close(fd);  // the mappings keep the memory
    if (!mapped && base_ != nullptr) {
        ::munmap(base_, reserved_);
        base_ = nullptr;
    }
}

BandMemory::~BandMemory() {
    if (base_ != nullptr) ::munmap(base_, reserved_);
}

// The band itself between as many scrap bands above and below as the picture has bands, so
// that the picture can be placed with any of its bands on the real one.
bool BandMemory::map_bands(int fd) {
    const size_t slots = 2 * bands_ + 1;
    reserved_ = slots * band_bytes_;
    void* start =
        ::mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED) return false;
    base_ = static_cast<uchar*>(start);
    for (size_t slot = 0; slot < slots; ++slot) {
        const off_t offset = slot == bands_ ? 0 : static_cast<off_t>(band_bytes_);
        if (::mmap(base_ + slot * band_bytes_, band_bytes_, PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_FIXED, fd, offset) == MAP_FAILED) {
            return false;
        }
    }
    return true;
}

uchar* BandMemory::image_start(int32_t band) const {
    return base_ + (bands_ - static_cast<size_t>(band)) * band_bytes_;
}

}  // namespace schnittpunkt
