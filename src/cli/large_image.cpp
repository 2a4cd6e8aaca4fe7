/*
 * Small pictures get QImage's own memory; from 2 MiB on, the pixels lie in an anonymous mapping
 * that QImage borrows and hands back through unmap().
 */
#include "cli/large_image.h"

#include <sys/mman.h>

#include <cstddef>

namespace schnittpunkt {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

struct Mapping {
    void* start;
    size_t length;
};

// QImage calls this when the last image sharing the pixels is gone.
void unmap(void* info) {
    const auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

}  // namespace

QImage large_image(int32_t width, int32_t height) {
    const size_t bytes_per_line = static_cast<size_t>(width) * 4;
    const size_t size = bytes_per_line * static_cast<size_t>(height);
    if (size < kHugePage) return QImage(width, height, QImage::Format_RGB32);
    // One huge page more, so that the pixels can start at a huge page's boundary.
    const size_t length = size + kHugePage;
    void* start =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return {};
    const auto address = reinterpret_cast<uintptr_t>(start);
    // Rounds up to the next multiple of 2 MiB: 0x201000 becomes 0x400000. This skips less than one
    // huge page, which the extra length covers.
    auto* pixels = reinterpret_cast<uchar*>((address + kHugePage - 1) & ~(kHugePage - 1));
    ::madvise(pixels, size, MADV_HUGEPAGE);
    return QImage(pixels, width, height, static_cast<qsizetype>(bytes_per_line),
                  QImage::Format_RGB32, unmap, new Mapping{start, length});
}

}  // namespace schnittpunkt
