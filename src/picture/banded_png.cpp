#include "picture/banded_png.h"

#include <QImage>
#include <algorithm>

#include "picture/band_memory.h"
#include "picture/png_picture.h"
#include "picture/qimage_canvas.h"
#include "plot/drawing_record.h"

namespace schnittpunkt {
namespace {

constexpr size_t kDashedBandFactor = 8;

// The rows of the recorded drawing, each band drawn when its first row is asked for.
class BandRows final : public PictureRows {
  public:
    BandRows(const DrawingRecord& drawing, const BandMemory& memory)
        : drawing_(drawing), memory_(memory) {}

    const QRgb* row(int32_t y) override {
        const int32_t band = y / memory_.band_rows();
        if (band != drawn_) draw_band(band);
        return reinterpret_cast<const QRgb*>(memory_.image_start(band) +
                                             static_cast<qsizetype>(y) * memory_.bytes_per_line());
    }

  private:
    void draw_band(int32_t band) {
        QImage image(memory_.image_start(band), drawing_.width(), drawing_.height(),
                     memory_.bytes_per_line(), QImage::Format_RGB32);
        QImageCanvas canvas(image);
        const int32_t top = band * memory_.band_rows();
        drawing_.replay_rows(canvas, top, std::min(top + memory_.band_rows(), drawing_.height()));
        drawn_ = band;
    }

    const DrawingRecord& drawing_;
    const BandMemory& memory_;
    int32_t drawn_ = -1;
};

}  // namespace

std::optional<QByteArray> banded_png_picture(int32_t width, int32_t height,
                                             const std::function<void(Canvas&)>& draw,
                                             size_t band_bytes) {
    // A picture of one band is drawn whole: the bands' mappings would cost more than they save.
    if (static_cast<size_t>(width) * static_cast<size_t>(height) * 4 <= band_bytes) {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) return std::nullopt;
        {
            QImageCanvas canvas(image);
            draw(canvas);
        }
        return png_picture(image);
    }
    const BandMemory bands(width, height, band_bytes);
    if (!bands.valid()) return std::nullopt;
    // Text is measured as on the picture itself: the same default font at the same resolution.
    QImage sample(1, 1, QImage::Format_RGB32);
    QImageCanvas measure(sample);
    DrawingRecord drawing;
    RecordingCanvas recording(width, height, measure, drawing);
    draw(recording);
    // A dashed line is drawn whole in every band: where there are some, fewer and larger bands.
    std::optional<BandMemory> larger;
    if (drawing.has_dashed_lines()) larger.emplace(width, height, band_bytes * kDashedBandFactor);
    BandRows rows(drawing, larger && larger->valid() ? *larger : bands);
    return png_of_rows({width, height, sample.dotsPerMeterX(), sample.dotsPerMeterY()}, rows);
}

}  // namespace schnittpunkt
