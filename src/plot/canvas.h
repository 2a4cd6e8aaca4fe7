#pragma once

#include <cstdint>
#include <string_view>

namespace schnittpunkt {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr int32_t kDashLength = 4;

// The drawing operations the plot needs. Coordinates are exactly what the drawing algorithms
// compute (they may lie far outside the image); an implementation clips.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // The front colour of every following line, rectangle, circle and text.
    virtual void set_colour(Rgb colour) = 0;
    virtual void fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    // One pixel wide, both end pixels set.
    virtual void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Filled, outline in the same colour.
    virtual void fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) = 0;
    // Text in Windows-1252 bytes, top-left corner at (left, top), in the default font.
    virtual void draw_text(int32_t left, int32_t top, std::string_view text) = 0;
    virtual int32_t text_width(std::string_view text) = 0;   // 0 for the empty text
    virtual int32_t text_height(std::string_view text) = 0;  // 0 for the empty text
    // Transparent: text without background. Default mode: text backgrounds and shapes filled.
    virtual void set_transparent_text(bool transparent) = 0;
    // Dashed: the following lines run a pattern of kDashLength pixels on, kDashLength off,
    // which goes on from one line into the next where that starts at the end of the one
    // before (a curve's columns). Solid again after set_dashed(false); shapes and text are
    // never dashed.
    virtual void set_dashed(bool dashed) = 0;
};

}  // namespace schnittpunkt
