#include "plot/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace schnittpunkt {

namespace {

// One Liang-Barsky boundary: p is the rate at which the line approaches it, q the room left.
bool narrow(double p, double q, double& t_enter, double& t_leave) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
        t_enter = std::max(t_enter, t);
    } else {
        t_leave = std::min(t_leave, t);
    }
    return t_enter <= t_leave;
}

// A line is stepped one pixel at a time along its major axis; the other coordinate is the line's
// value there, rounded. A clipped end goes to the first (or last) whole step inside.
struct Stepping {
    double start_major;
    double delta_major;
    double start_minor;
    double slope;  // minor per major
    int32_t last_major;
    int32_t last_minor;

    double major_at(double t) const { return start_major + t * delta_major; }
    int32_t minor_at(double major) const {
        const double minor = std::round(start_minor + (major - start_major) * slope);
        return static_cast<int32_t>(std::clamp(minor, 0.0, static_cast<double>(last_minor)));
    }
};

}  // namespace

std::optional<PixelSegment> clip_to_image(const PixelSegment& segment, int32_t width,
                                          int32_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Differences of two 32-bit values are exact in double.
    const double x1 = segment.x1;
    const double y1 = segment.y1;
    const double dx = static_cast<double>(segment.x2) - x1;
    const double dy = static_cast<double>(segment.y2) - y1;
    // A line shows in a pixel whose centre lies within half a pixel of it.
    double t_enter = 0.0;
    double t_leave = 1.0;
    if (!narrow(-dx, x1 + 0.5, t_enter, t_leave) ||
        !narrow(dx, width - 0.5 - x1, t_enter, t_leave) ||
        !narrow(-dy, y1 + 0.5, t_enter, t_leave) ||
        !narrow(dy, height - 0.5 - y1, t_enter, t_leave)) {
        return std::nullopt;
    }
    if (t_enter == 0.0 && t_leave == 1.0) return segment;

    const bool x_major = std::abs(dx) >= std::abs(dy);
    const Stepping s = x_major ? Stepping{x1, dx, y1, dy / dx, width - 1, height - 1}
                               : Stepping{y1, dy, x1, dx / dy, height - 1, width - 1};
    const bool forward = s.delta_major > 0.0;
    const double first =
        t_enter > 0.0 ? (forward ? std::ceil(s.major_at(t_enter)) : std::floor(s.major_at(t_enter)))
                      : s.start_major;
    const double last =
        t_leave < 1.0 ? (forward ? std::floor(s.major_at(t_leave)) : std::ceil(s.major_at(t_leave)))
                      : s.start_major + s.delta_major;
    // The line crosses a corner of the image between two whole steps.
    if (forward ? first > last : first < last) return std::nullopt;
    const auto major_pixel = [&](double major) {
        return static_cast<int32_t>(std::clamp(major, 0.0, static_cast<double>(s.last_major)));
    };
    PixelSegment visible = segment;
    if (t_enter > 0.0) {
        (x_major ? visible.x1 : visible.y1) = major_pixel(first);
        (x_major ? visible.y1 : visible.x1) = s.minor_at(first);
    }
    if (t_leave < 1.0) {
        (x_major ? visible.x2 : visible.y2) = major_pixel(last);
        (x_major ? visible.y2 : visible.x2) = s.minor_at(last);
    }
    return visible;
}

}  // namespace schnittpunkt
