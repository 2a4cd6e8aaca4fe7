#pragma once

namespace schnittpunkt {

// A rectangle of the screen in logical pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The room the window manager's frame takes around the inner area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the window opens: its frame's top-left corner, its inner size and the smallest inner
// size it may take.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int minimum_width = 0;
    int minimum_height = 0;
};

// The usual place and size (the form and, above it, a menu bar of menu_height) where the framed
// window fits the work area; otherwise moved, and where the work area is smaller than the
// window, its size and minimum size reduced, so that all of it lies inside.
WindowPlacement place_window(const ScreenRect& work_area, const FrameMargins& frame,
                             int menu_height = 0);

}  // namespace schnittpunkt
