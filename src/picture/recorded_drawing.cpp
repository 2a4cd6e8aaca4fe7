#include "picture/recorded_drawing.h"

#include <algorithm>

namespace schnittpunkt {
namespace {

// Rows a one-pixel line or a circle may set beyond its own, for the pen's square cap.
constexpr int64_t kShapeMargin = 2;

// Whether rows first to last, both included, lie wholly outside the band.
template <typename Band>
bool misses(int64_t first, int64_t last, const Band& band) {
    return last < band.top || first >= band.bottom;
}

// Draws nothing, but ends an open run of dashed lines where the left-out call would have.
void left_out(Canvas& target) {
    target.fill_rect(0, 0, 0, 0);
}

}  // namespace

RecordedDrawing::RecordedDrawing(int32_t width, int32_t height, Canvas& measure)
    : width_(width), height_(height), measure_(measure) {}

void RecordedDrawing::set_colour(Rgb colour) {
    steps_.push_back({Kind::Colour, colour, 0, 0, 0, 0, 0});
}

void RecordedDrawing::fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    steps_.push_back({Kind::Rect, {}, left, top, width, height, 0});
}

void RecordedDrawing::draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    steps_.push_back({Kind::Line, {}, x1, y1, x2, y2, 0});
}

void RecordedDrawing::fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) {
    steps_.push_back({Kind::Circle, {}, centre_x, centre_y, radius, 0, 0});
}

void RecordedDrawing::draw_text(int32_t left, int32_t top, std::string_view text) {
    steps_.push_back({Kind::Text,
                      {},
                      left,
                      top,
                      static_cast<int32_t>(texts_.size()),
                      static_cast<int32_t>(text.size()),
                      measure_.text_height(text)});
    texts_.append(text);
}

void RecordedDrawing::set_transparent_text(bool transparent) {
    steps_.push_back({Kind::Transparent, {}, transparent ? 1 : 0, 0, 0, 0, 0});
}

void RecordedDrawing::set_dashed(bool dashed) {
    has_dashed_lines_ = has_dashed_lines_ || dashed;
    steps_.push_back({Kind::Dashed, {}, dashed ? 1 : 0, 0, 0, 0, 0});
}

void RecordedDrawing::replay(Canvas& target, int32_t top, int32_t bottom) const {
    Band band{top, bottom, false};
    for (const Step& step : steps_) replay_step(step, target, band);
}

void RecordedDrawing::replay_step(const Step& step, Canvas& target, Band& band) const {
    switch (step.kind) {
        case Kind::Colour:
            return target.set_colour(step.colour);
        case Kind::Transparent:
            return target.set_transparent_text(step.a != 0);
        case Kind::Dashed:
            band.dashed = step.a != 0;
            return target.set_dashed(band.dashed);
        case Kind::Rect: {
            // A rectangle is filled row by row: the band's part of it is exactly its rows there.
            const int64_t first = std::max<int64_t>(step.b, band.top);
            const int64_t end = std::min<int64_t>(int64_t{step.b} + step.d, band.bottom);
            if (step.d <= 0 || end <= first) return left_out(target);
            return target.fill_rect(step.a, static_cast<int32_t>(first), step.c,
                                    static_cast<int32_t>(end - first));
        }
        case Kind::Line:
            return replay_line(step, target, band);
        case Kind::Circle: {
            const int64_t reach = int64_t{std::max(step.c, 0)} + kShapeMargin;
            if (misses(step.b - reach, step.b + reach, band)) return left_out(target);
            return target.fill_circle(step.a, step.b, step.c);
        }
        case Kind::Text:
            return replay_text(step, target, band);
    }
}

void RecordedDrawing::replay_line(const Step& step, Canvas& target, const Band& band) const {
    if (band.dashed) return target.draw_line(step.a, step.b, step.c, step.d);
    const int64_t first = std::min(step.b, step.d);
    const int64_t last = std::max(step.b, step.d);
    if (misses(first - kShapeMargin, last + kShapeMargin, band)) return;
    if (step.a != step.c) return target.draw_line(step.a, step.b, step.c, step.d);
    // A column sets exactly its rows, so it is cut to a little beyond the band: drawn whole, it
    // would go through the scrap rows of the whole picture for every band.
    const int64_t top = std::max(first, band.top - kShapeMargin);
    const int64_t bottom = std::min(last, band.bottom + kShapeMargin);
    target.draw_line(step.a, static_cast<int32_t>(top), step.c, static_cast<int32_t>(bottom));
}

// A glyph may reach a little above or below its line: a whole line's height is allowed on
// either side.
void RecordedDrawing::replay_text(const Step& step, Canvas& target, const Band& band) const {
    const int64_t height = std::max(step.text_height, 0);
    if (misses(step.b - height, int64_t{step.b} + 2 * height, band)) return left_out(target);
    const std::string_view text(texts_.data() + step.c, static_cast<size_t>(step.d));
    target.draw_text(step.a, step.b, text);
}

}  // namespace schnittpunkt
