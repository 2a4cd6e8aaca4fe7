#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/canvas.h"

namespace schnittpunkt {

// A canvas that keeps what is drawn on it, to draw it again a band of rows at a time: `replay`
// gives the target the same calls, but leaves out those that cannot reach the band's rows.
// Text sizes are those of `measure`, the canvas the drawing is meant for.
class RecordedDrawing final : public Canvas {
  public:
    RecordedDrawing(int32_t width, int32_t height, Canvas& measure);

    // Draws on a canvas of the whole picture's size whatever touches rows [top, bottom); a
    // dashed line is always drawn, since its pattern goes on from the lines before it.
    void replay(Canvas& target, int32_t top, int32_t bottom) const;

    bool has_dashed_lines() const { return has_dashed_lines_; }

    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }
    void set_colour(Rgb colour) override;
    void fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) override;
    void draw_text(int32_t left, int32_t top, std::string_view text) override;
    int32_t text_width(std::string_view text) override { return measure_.text_width(text); }
    int32_t text_height(std::string_view text) override { return measure_.text_height(text); }
    void set_transparent_text(bool transparent) override;
    void set_dashed(bool dashed) override;

  private:
    enum class Kind : uint8_t { Colour, Rect, Line, Circle, Text, Transparent, Dashed };
    struct Step {
        Kind kind;
        Rgb colour;
        int32_t a, b, c, d;  // the call's numbers; for a text its place, start and length
        int32_t text_height;
    };
    struct Band {
        int64_t top;
        int64_t bottom;
        bool dashed;
    };
    void replay_step(const Step& step, Canvas& target, Band& band) const;
    void replay_line(const Step& step, Canvas& target, const Band& band) const;
    void replay_text(const Step& step, Canvas& target, const Band& band) const;

    int32_t width_;
    int32_t height_;
    Canvas& measure_;
    std::vector<Step> steps_;
    std::string texts_;
    bool has_dashed_lines_ = false;
};

}  // namespace schnittpunkt
