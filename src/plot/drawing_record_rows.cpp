#include <algorithm>

#include "plot/drawing_record.h"

namespace schnittpunkt {
namespace {

// Rows a one-pixel line or a circle may set beyond its own, for a pen's square cap.
constexpr int64_t kShapeMargin = 2;

// Draws nothing, but ends an open run of dashed lines where the left-out call would have.
void left_out(Canvas& canvas) {
    canvas.fill_rect(0, 0, 0, 0);
}

}  // namespace

struct DrawingRecord::Rows {
    int64_t top;
    int64_t bottom;
    bool dashed;

    // Whether rows first to last, both included, lie wholly outside these.
    bool missed_by(int64_t first, int64_t last) const { return last < top || first >= bottom; }
};

void DrawingRecord::replay_rows(Canvas& canvas, int32_t top, int32_t bottom) const {
    Rows rows{top, bottom, false};
    for (const Call& call : calls_) replay_in_rows(call, canvas, rows);
}

void DrawingRecord::replay_in_rows(const Call& call, Canvas& canvas, Rows& rows) const {
    switch (call.kind) {
        case Kind::Dashed:
            rows.dashed = call.on;
            return canvas.set_dashed(call.on);
        case Kind::Rect: {
            // A rectangle is filled row by row: its part in the rows is exactly its rows there.
            const int64_t first = std::max<int64_t>(call.b, rows.top);
            const int64_t end = std::min<int64_t>(int64_t{call.b} + call.d, rows.bottom);
            if (call.d <= 0 || end <= first) return left_out(canvas);
            return canvas.fill_rect(call.a, static_cast<int32_t>(first), call.c,
                                    static_cast<int32_t>(end - first));
        }
        case Kind::Line:
            return replay_line_in_rows(call, canvas, rows);
        case Kind::Circle: {
            const int64_t reach = int64_t{std::max(call.c, 0)} + kShapeMargin;
            if (rows.missed_by(call.b - reach, call.b + reach)) return left_out(canvas);
            return replay_call(call, canvas);
        }
        case Kind::Text: {
            // A glyph may reach a little above or below its line: a whole line's height is
            // allowed on either side.
            const int64_t height = std::max(call.c, 0);
            if (rows.missed_by(call.b - height, int64_t{call.b} + 2 * height)) {
                return left_out(canvas);
            }
            return replay_call(call, canvas);
        }
        case Kind::Colour:
        case Kind::Transparent:
            return replay_call(call, canvas);
    }
}

void DrawingRecord::replay_line_in_rows(const Call& call, Canvas& canvas, const Rows& rows) const {
    if (rows.dashed) return replay_call(call, canvas);
    const int64_t first = std::min(call.b, call.d);
    const int64_t last = std::max(call.b, call.d);
    if (rows.missed_by(first - kShapeMargin, last + kShapeMargin)) return;
    if (call.a != call.c) return replay_call(call, canvas);
    // A column sets exactly its rows, so it is cut to a little beyond these: drawn whole, it
    // would go through the rows outside them again for every band.
    const int64_t top = std::max(first, rows.top - kShapeMargin);
    const int64_t bottom = std::min(last, rows.bottom + kShapeMargin);
    canvas.draw_line(call.a, static_cast<int32_t>(top), call.c, static_cast<int32_t>(bottom));
}

}  // namespace schnittpunkt
