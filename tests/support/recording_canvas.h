/*
 * Stands in for a real canvas: nothing is drawn, and lines, circles and texts are appended as
 * plain records to public vectors that a test can compare. The setters change the public colour
 * and mode fields, and a drawing call copies what applies to it at that moment, so a setter must
 * come before the call it is meant for. Lines take the dash mode, circles and texts the
 * transparent mode. Rectangles are merely counted.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "plot/canvas.h"

namespace schnittpunkt::testing {

// Equality looks at direction too: a segment recorded with its ends swapped is a different Line.
struct Line {
    int32_t x1, y1, x2, y2;
    Rgb colour;
    bool dashed = false;
    friend bool operator==(const Line&, const Line&) = default;
};

struct Text {
    int32_t left, top;
    std::string text;
    Rgb colour;
    bool transparent;
    friend bool operator==(const Text&, const Text&) = default;
};

struct Circle {
    int32_t centre_x, centre_y, radius;
    Rgb colour;
    bool transparent;
    friend bool operator==(const Circle&, const Circle&) = default;
};

// The int{} conversions print a channel as a number even where its type is a character type, and
// refuse a narrowing one at compile time.
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "RGB(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "line (" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") "
               << l.colour << (l.dashed ? " dashed" : "");
}
inline std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "text \"" << t.text << "\" at (" << t.left << "," << t.top << ") " << t.colour
               << (t.transparent ? " transparent" : " opaque");
}
inline std::ostream& operator<<(std::ostream& out, const Circle& c) {
    return out << "circle (" << c.centre_x << "," << c.centre_y << ") r " << c.radius << " "
               << c.colour << (c.transparent ? " transparent" : " filled");
}

// Records what is drawn, with the colour and mode in force; text is char_width pixels per byte
// and line_height high, so the checks do not depend on any font.
class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas(int32_t width = 545, int32_t height = 250) : width_(width), height_(height) {}

    int32_t char_width = 6;
    int32_t line_height = 13;
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Circle> circles;
    int rects = 0;
    bool transparent = false;
    bool dashed = false;
    Rgb colour;

    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }
    void set_colour(Rgb c) override { colour = c; }
    // Place, size and colour are dropped, so a test can check how many rectangles were filled but
    // not where.
    void fill_rect(int32_t, int32_t, int32_t, int32_t) override { ++rects; }
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        lines.push_back(Line{x1, y1, x2, y2, colour, dashed});
    }
    void fill_circle(int32_t x, int32_t y, int32_t r) override {
        circles.push_back(Circle{x, y, r, colour, transparent});
    }
    void draw_text(int32_t left, int32_t top, std::string_view text) override {
        texts.push_back(Text{left, top, std::string(text), colour, transparent});
    }
    int32_t text_width(std::string_view text) override {
        return char_width * static_cast<int32_t>(text.size());
    }
    int32_t text_height(std::string_view text) override { return text.empty() ? 0 : line_height; }
    void set_transparent_text(bool t) override { transparent = t; }
    void set_dashed(bool d) override { dashed = d; }

    // Looks at recorded drawing alone; a canvas on which only setters were called still counts as
    // empty.
    bool empty() const { return lines.empty() && texts.empty() && circles.empty() && rects == 0; }

    // Keeps the drawing order, so the result can be compared with an expected sequence.
    std::vector<Line> lines_in(Rgb c) const {
        std::vector<Line> result;
        for (const Line& l : lines) {
            if (l.colour == c) result.push_back(l);
        }
        return result;
    }

  private:
    int32_t width_;
    int32_t height_;
};

}  // namespace schnittpunkt::testing
