#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/canvas.h"

namespace schnittpunkt {

// The drawing calls that made a picture, in order, so that the same picture can be drawn again
// on another canvas (a vector file, a printer page, one band of rows of a large picture). Text
// widths are not kept: the positions they gave are in the calls. Clearing keeps the storage, so
// redrawing allocates nothing once warm.
class DrawingRecord {
  public:
    // Starts the record of a new picture of the given size.
    void clear(int32_t width, int32_t height);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Makes the same calls on the canvas, in the same order.
    void replay(Canvas& canvas) const;
    // The same on a canvas of the whole picture's size, but only the calls that may reach rows
    // [top, bottom) (drawing_record_rows.cpp): a rectangle cut to those rows, a column to a
    // little beyond them. A dashed line is always drawn, since its pattern goes on from the
    // lines before it.
    void replay_rows(Canvas& canvas, int32_t top, int32_t bottom) const;
    bool has_dashed_lines() const { return has_dashed_lines_; }

    void add_colour(Rgb colour);
    void add_rect(int32_t left, int32_t top, int32_t width, int32_t height);
    void add_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void add_circle(int32_t centre_x, int32_t centre_y, int32_t radius);
    // height: the text's height on the canvas it was meant for.
    void add_text(int32_t left, int32_t top, std::string_view text, int32_t height);
    void add_transparent_text(bool transparent);
    void add_dashed(bool dashed);

  private:
    enum class Kind : uint8_t { Colour, Rect, Line, Circle, Text, Transparent, Dashed };
    struct Call {
        Kind kind = Kind::Colour;
        Rgb colour;
        bool on = false;                     // transparent text, dashed lines
        int32_t a = 0, b = 0, c = 0, d = 0;  // a text's height is its c
        size_t text_begin = 0, text_size = 0;
    };
    struct Rows;

    void add(Kind kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0);
    void replay_call(const Call& call, Canvas& canvas) const;
    void replay_in_rows(const Call& call, Canvas& canvas, Rows& rows) const;
    void replay_line_in_rows(const Call& call, Canvas& canvas, const Rows& rows) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Call> calls_;
    std::string texts_;  // the bytes of every text call, one after the other
    bool has_dashed_lines_ = false;
};

// Records the drawing calls and draws nothing; sizes and text measures come from `measure`, the
// canvas the drawing is meant for.
class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas(int32_t width, int32_t height, Canvas& measure, DrawingRecord& record);

    int32_t width() const override { return record_.width(); }
    int32_t height() const override { return record_.height(); }
    void set_colour(Rgb colour) override { record_.add_colour(colour); }
    void fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) override {
        record_.add_rect(left, top, width, height);
    }
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        record_.add_line(x1, y1, x2, y2);
    }
    void fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) override {
        record_.add_circle(centre_x, centre_y, radius);
    }
    void draw_text(int32_t left, int32_t top, std::string_view text) override {
        record_.add_text(left, top, text, measure_.text_height(text));
    }
    int32_t text_width(std::string_view text) override { return measure_.text_width(text); }
    int32_t text_height(std::string_view text) override { return measure_.text_height(text); }
    void set_transparent_text(bool transparent) override {
        record_.add_transparent_text(transparent);
    }
    void set_dashed(bool dashed) override { record_.add_dashed(dashed); }

  private:
    Canvas& measure_;
    DrawingRecord& record_;
};

// Passes every call on to a canvas and records the drawing calls; sizes and text measures come
// from that canvas.
class TeeCanvas final : public Canvas {
  public:
    TeeCanvas(Canvas& target, DrawingRecord& record) : target_(target), record_(record) {}

    int32_t width() const override { return target_.width(); }
    int32_t height() const override { return target_.height(); }
    void set_colour(Rgb colour) override;
    void fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) override;
    void draw_text(int32_t left, int32_t top, std::string_view text) override;
    int32_t text_width(std::string_view text) override { return target_.text_width(text); }
    int32_t text_height(std::string_view text) override { return target_.text_height(text); }
    void set_transparent_text(bool transparent) override;
    void set_dashed(bool dashed) override;

  private:
    Canvas& target_;
    DrawingRecord& record_;
};

}  // namespace schnittpunkt
