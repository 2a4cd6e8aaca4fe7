#include "picture/png_picture.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "picture/index_runs.h"

namespace schnittpunkt {
namespace {

// A plot has few colours (the labels' smoothed edges give a few dozen) in long runs. As a
// palette image each pixel is one byte and a run is a run of equal bytes, which zlib's
// run-length strategy codes without any filter, many times faster than libpng's adaptive
// filter search on RGB rows. A picture of more colours is written as RGB, where the Sub filter
// turns runs into zeros.
constexpr int kPaletteFilter = PNG_FILTER_NONE;
constexpr int kRgbFilter = PNG_FILTER_SUB;
constexpr int kStrategy = Z_RLE;
// Runs only look one byte back, so zlib's hash tables are of no use; at their smallest, zlib
// spends a fifth less time on a large picture for a file a tenth larger.
constexpr int kMemoryLevel = 1;
constexpr int kMaxColours = 256;

// The colours of a picture, each with its index, up to kMaxColours.
class Palette {
  public:
    Palette() { slots_.fill(-1); }

    // The index of the colour, added when new; -1 when the palette is full.
    int index_of(QRgb colour) {
        colour &= 0xffffffu;
        size_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
        while (slots_[slot] >= 0) {
            if (colours_[slots_[slot]] == colour) return slots_[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
        if (count_ == kMaxColours) return -1;
        colours_[count_] = colour;
        slots_[slot] = static_cast<int16_t>(count_);
        return count_++;
    }

    std::vector<png_color> entries() const {
        std::vector<png_color> entries;
        for (int i = 0; i < count_; ++i) {
            entries.push_back({static_cast<png_byte>(qRed(colours_[i])),
                               static_cast<png_byte>(qGreen(colours_[i])),
                               static_cast<png_byte>(qBlue(colours_[i]))});
        }
        return entries;
    }

  private:
    static constexpr int kSlotBits = 10;  // a quarter full at most: short probes
    static constexpr size_t kSlots = size_t{1} << kSlotBits;
    std::array<QRgb, kMaxColours> colours_{};
    std::array<int16_t, kSlots> slots_{};
    int count_ = 0;
};

// The end of the run of `colour` that starts before `x`. Eight pixels are compared at once
// where they can be, without a branch each: most of a plot is long runs.
int run_end(const QRgb* row, int x, int width, QRgb colour) {
    constexpr int kBlock = 8;
    while (x + kBlock <= width) {
        QRgb differs = 0;
        for (int i = 0; i < kBlock; ++i) differs |= row[x + i] ^ colour;
        if (differs != 0) break;
        x += kBlock;
    }
    while (x < width && row[x] == colour) ++x;
    return x;
}

// Calls found(colour, first, end) for each run of one colour in the row, left to right; stops
// and returns false as soon as found does.
template <typename Found>
bool for_each_run(const QRgb* row, int width, Found found) {
    for (int x = 0; x < width;) {
        const QRgb colour = row[x];
        const int end = run_end(row, x + 1, width, colour);
        if (!found(colour, x, end)) return false;
        x = end;
    }
    return true;
}

// Gathers the colours of the picture, and its runs where they are few; false when there are
// more colours than a palette holds. Where the runs are not kept, the second pass finds the
// indices again row by row, which costs less than a picture-sized buffer of fresh memory.
bool gather_palette(const PictureLayout& layout, PictureRows& rows, Palette& palette,
                    IndexRuns& runs) {
    for (int y = 0; y < layout.height; ++y) {
        const bool fits =
            for_each_run(rows.row(y), layout.width, [&](QRgb colour, int first, int end) {
                const int index = palette.index_of(colour);
                if (index >= 0) runs.add(index, end - first);
                return index >= 0;
            });
        if (!fits) return false;
        runs.end_row();
    }
    return true;
}

// The palette indices of one row, whose colours are all in the palette.
void index_row(const QRgb* row, int width, Palette& palette, png_byte* indices) {
    for_each_run(row, width, [&](QRgb colour, int first, int end) {
        std::memset(indices + first, palette.index_of(colour), static_cast<size_t>(end - first));
        return true;
    });
}

struct Output {
    QByteArray* bytes;
    bool out_of_memory = false;
};

// No exception may pass through libpng's C frames: a full memory ends the encoding through
// libpng's own error path, and png_picture throws once libpng is done.
void append_to_bytes(png_structp png, png_bytep data, size_t length) {
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    try {
        output->bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        output->out_of_memory = true;
    }
    if (output->out_of_memory) png_error(png, "out of memory");
}

void no_flush(png_structp) {}

void write_header(png_structp png, png_infop info, const PictureLayout& layout, int colour_type) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
                 static_cast<png_uint_32>(layout.height), 8, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (layout.dots_per_meter_x > 0 && layout.dots_per_meter_y > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(layout.dots_per_meter_x),
                     static_cast<png_uint_32>(layout.dots_per_meter_y), PNG_RESOLUTION_METER);
    }
    png_set_compression_strategy(png, kStrategy);
    png_set_compression_mem_level(png, kMemoryLevel);
}

// No C++ object lives in the frames below, since an error of libpng returns through longjmp;
// a row is asked for before libpng is called again.
bool encode_palette(png_structp png, png_infop info, const PictureLayout& layout, PictureRows& rows,
                    Palette& palette, const IndexRuns& runs, const std::vector<png_color>& colours,
                    png_byte* row_indices) {
    if (setjmp(png_jmpbuf(png))) return false;
    write_header(png, info, layout, PNG_COLOR_TYPE_PALETTE);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPaletteFilter);
    // Every index comes from the palette: libpng's check of each one would cost a sixth.
    png_set_check_for_invalid_index(png, 0);
    png_write_info(png, info);
    for (int y = 0; y < layout.height; ++y) {
        if (runs.kept()) {
            runs.expand_row(y, row_indices);
        } else {
            index_row(rows.row(y), layout.width, palette, row_indices);
        }
        png_write_row(png, row_indices);
    }
    png_write_end(png, info);
    return true;
}

// The rows of 32-bit pixels as 8-bit RGB.
bool encode_rgb(png_structp png, png_infop info, const PictureLayout& layout, PictureRows& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    write_header(png, info, layout, PNG_COLOR_TYPE_RGB);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kRgbFilter);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < layout.height; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(rows.row(y)));
    }
    png_write_end(png, info);
    return true;
}

bool has_32_bit_rgb_layout(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

class ImageRows final : public PictureRows {
  public:
    explicit ImageRows(const QImage& image) : image_(image) {}
    const QRgb* row(int32_t y) override {
        return reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    }

  private:
    const QImage& image_;
};

// libpng's structures, freed also when a row cannot be drawn for lack of memory.
struct PngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    PngWriter() = default;
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter() {
        if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    }
};

}  // namespace

QByteArray png_of_rows(const PictureLayout& layout, PictureRows& rows) {
    Palette palette;
    IndexRuns runs(layout.width, layout.height);
    const bool few_colours = gather_palette(layout, rows, palette, runs);
    const std::vector<png_color> colours =
        few_colours ? palette.entries() : std::vector<png_color>();
    std::vector<png_byte> row_indices(few_colours ? static_cast<size_t>(layout.width) : 0);

    QByteArray bytes;
    Output output{&bytes};
    bool written = false;
    {
        PngWriter writer;
        if (writer.info == nullptr) return {};
        png_set_write_fn(writer.png, &output, append_to_bytes, no_flush);
        written = few_colours ? encode_palette(writer.png, writer.info, layout, rows, palette, runs,
                                               colours, row_indices.data())
                              : encode_rgb(writer.png, writer.info, layout, rows);
    }
    if (output.out_of_memory) throw std::bad_alloc();
    return written ? bytes : QByteArray();
}

QByteArray png_picture(const QImage& image) {
    if (image.isNull()) return {};
    const QImage pixels =
        has_32_bit_rgb_layout(image.format()) ? image : image.convertToFormat(QImage::Format_RGB32);
    ImageRows rows(pixels);
    return png_of_rows(
        {pixels.width(), pixels.height(), pixels.dotsPerMeterX(), pixels.dotsPerMeterY()}, rows);
}

}  // namespace schnittpunkt
