/*
 * Stores rows of index values as 32-bit runs, filled in order by add and end_row and written out
 * again by expand_row. Past the run limit everything is dropped, and further add and end_row calls
 * do nothing.
 */
#include "picture/index_runs.h"

#include <algorithm>
#include <cstring>

namespace schnittpunkt {
namespace {

constexpr int32_t kLongestRun = 0xffff;
constexpr size_t kMostRuns = size_t{1} << 22;  // 16 MiB

}  // namespace

IndexRuns::IndexRuns(int32_t width, int32_t height)
    : limit_(std::min(static_cast<size_t>(width) * static_cast<size_t>(height) / kPixelsPerRun + 1,
                      kMostRuns)) {
    // With this leading 0, row y's runs lie between entries y and y + 1, the first row included.
    row_starts_.push_back(0);
}

void IndexRuns::add(int index, int32_t length) {
    if (!kept_) return;
    while (length > 0) {
        if (runs_.size() >= limit_) return give_up();
        const int32_t part = length < kLongestRun ? length : kLongestRun;
        // Index 3 over 70000 pixels becomes 0x0003ffff and 0x00031171, lengths 65535 and 4465.
        runs_.push_back(static_cast<uint32_t>(index) << 16 | static_cast<uint32_t>(part));
        length -= part;
    }
}

void IndexRuns::end_row() {
    if (kept_) row_starts_.push_back(static_cast<uint32_t>(runs_.size()));
}

void IndexRuns::expand_row(int32_t y, uint8_t* indices) const {
    const size_t row = static_cast<size_t>(y);
    for (uint32_t i = row_starts_[row]; i < row_starts_[row + 1]; ++i) {
        const uint32_t length = runs_[i] & 0xffffu;
        std::memset(indices, static_cast<int>(runs_[i] >> 16), length);
        indices += length;
    }
}

void IndexRuns::give_up() {
    kept_ = false;
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(runs_);
    std::vector<uint32_t>().swap(row_starts_);
}

}  // namespace schnittpunkt
