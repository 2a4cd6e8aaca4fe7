/*
 * Keeps a picture as a flat list of drawing calls and plays it back on another canvas. One canvas
 * class only fills the list, the other draws on its target first and then records the same call.
 * Colour, dash and text mode are entries like the shapes, so the order of the list decides how
 * each shape looks.
 */
#include "plot/drawing_record.h"

namespace schnittpunkt {

void DrawingRecord::clear(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    // Text calls hold offsets into texts_, so both are emptied together.
    calls_.clear();
    texts_.clear();
    has_dashed_lines_ = false;
}

void DrawingRecord::replay(Canvas& canvas) const {
    // No state is reset first: shapes ahead of the first recorded colour or mode call take
    // whatever the canvas has set.
    for (const Call& call : calls_) replay_call(call, canvas);
}

void DrawingRecord::replay_call(const Call& call, Canvas& canvas) const {
    switch (call.kind) {
        case Kind::Colour:
            return canvas.set_colour(call.colour);
        case Kind::Rect:
            return canvas.fill_rect(call.a, call.b, call.c, call.d);
        case Kind::Line:
            return canvas.draw_line(call.a, call.b, call.c, call.d);
        case Kind::Circle:
            return canvas.fill_circle(call.a, call.b, call.c);
        case Kind::Text:
            return canvas.draw_text(
                call.a, call.b, std::string_view(texts_).substr(call.text_begin, call.text_size));
        case Kind::Transparent:
            return canvas.set_transparent_text(call.on);
        case Kind::Dashed:
            return canvas.set_dashed(call.on);
    }
}

void DrawingRecord::add(Kind kind, int32_t a, int32_t b, int32_t c, int32_t d) {
    // Text range, colour and flag start neutral; the callers that need them fill them in
    // afterwards through calls_.back().
    calls_.push_back(Call{kind, Rgb{}, false, a, b, c, d, 0, 0});
}

void DrawingRecord::add_colour(Rgb colour) {
    add(Kind::Colour);
    calls_.back().colour = colour;
}

void DrawingRecord::add_rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    add(Kind::Rect, left, top, width, height);
}

void DrawingRecord::add_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    add(Kind::Line, x1, y1, x2, y2);
}

void DrawingRecord::add_circle(int32_t centre_x, int32_t centre_y, int32_t radius) {
    add(Kind::Circle, centre_x, centre_y, radius);
}

void DrawingRecord::add_text(int32_t left, int32_t top, std::string_view text, int32_t height) {
    add(Kind::Text, left, top, height);
    // The offset is taken before the append: after "12", the text "-3" gets begin 2 and size 2. An
    // offset stays valid when texts_ reallocates, where a view would not.
    calls_.back().text_begin = texts_.size();
    calls_.back().text_size = text.size();
    texts_.append(text);
}

void DrawingRecord::add_transparent_text(bool transparent) {
    add(Kind::Transparent);
    calls_.back().on = transparent;
}

void DrawingRecord::add_dashed(bool dashed) {
    add(Kind::Dashed);
    calls_.back().on = dashed;
    // Once set, the flag stays set until clear, even after solid lines resume.
    has_dashed_lines_ = has_dashed_lines_ || dashed;
}

RecordingCanvas::RecordingCanvas(int32_t width, int32_t height, Canvas& measure,
                                 DrawingRecord& record)
    : measure_(measure), record_(record) {
    // Constructing the canvas discards what the record held; TeeCanvas leaves the record's
    // contents and size as they are.
    record_.clear(width, height);
}

void TeeCanvas::set_colour(Rgb colour) {
    target_.set_colour(colour);
    record_.add_colour(colour);
}

void TeeCanvas::fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    target_.fill_rect(left, top, width, height);
    record_.add_rect(left, top, width, height);
}

void TeeCanvas::draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    target_.draw_line(x1, y1, x2, y2);
    record_.add_line(x1, y1, x2, y2);
}

void TeeCanvas::fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) {
    target_.fill_circle(centre_x, centre_y, radius);
    record_.add_circle(centre_x, centre_y, radius);
}

void TeeCanvas::draw_text(int32_t left, int32_t top, std::string_view text) {
    target_.draw_text(left, top, text);
    record_.add_text(left, top, text, target_.text_height(text));
}

void TeeCanvas::set_transparent_text(bool transparent) {
    target_.set_transparent_text(transparent);
    record_.add_transparent_text(transparent);
}

void TeeCanvas::set_dashed(bool dashed) {
    target_.set_dashed(dashed);
    record_.add_dashed(dashed);
}

}  // namespace schnittpunkt
