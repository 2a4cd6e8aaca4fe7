#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schnittpunkt {

// The palette indices of a picture's rows as runs, kept while the palette is gathered so that
// the rows need not be made a second time. A plot is long runs, so they take little memory;
// a picture of more runs than one for every `kPixelsPerRun` pixels (or than 16 MiB hold) is
// not kept.
class IndexRuns {
  public:
    static constexpr size_t kPixelsPerRun = 4;

    IndexRuns(int32_t width, int32_t height);

    // Appends a run to the current row; a run of more than 65535 pixels is split.
    void add(int index, int32_t length);
    void end_row();
    bool kept() const { return kept_; }
    // The indices of row y, `width` bytes; only while the runs are kept.
    void expand_row(int32_t y, uint8_t* indices) const;

  private:
    void give_up();

    size_t limit_;
    bool kept_ = true;
    std::vector<uint32_t> runs_;        // index << 16 | length
    std::vector<uint32_t> row_starts_;  // the first run of each row, and the end of the last
};

}  // namespace schnittpunkt
