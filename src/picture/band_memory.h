#pragma once

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace schnittpunkt {

// The memory of a picture drawn one band of rows at a time: `image_start(band)` is where a
// whole picture of `bytes_per_line()` bytes a row begins so that the band's rows are the one
// band of real memory, and every other row is a scrap band shared by all of them. Something
// drawn across the band lands outside it in the scrap, so each band can be drawn with the whole
// picture's coordinates; only two bands' worth of memory is ever touched. Not valid when the
// system does not give the memory or the address space.
class BandMemory {
  public:
    BandMemory(int32_t width, int32_t height, size_t band_bytes_goal);
    ~BandMemory();
    BandMemory(const BandMemory&) = delete;
    BandMemory& operator=(const BandMemory&) = delete;

    bool valid() const { return base_ != nullptr; }
    qsizetype bytes_per_line() const { return static_cast<qsizetype>(bytes_per_line_); }
    int32_t band_rows() const { return band_rows_; }
    uchar* image_start(int32_t band) const;

  private:
    bool map_bands(int fd);

    size_t bytes_per_line_ = 0;
    int32_t band_rows_ = 0;
    size_t bands_ = 0;
    size_t band_bytes_ = 0;
    uchar* base_ = nullptr;
    size_t reserved_ = 0;
};

}  // namespace schnittpunkt
