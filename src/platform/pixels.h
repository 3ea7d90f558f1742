// Rectangles and points in pixels, the common measure of every window's
// layout rules and of the image regions the pages draw.
#pragma once

namespace vk {

// Screen rectangles in pixels, right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};
struct PixelPoint {
    int x = 0;
    int y = 0;
};

// A rectangle in image coordinates (pixels of the item, rows from the top).
struct ImageRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

}  // namespace vk
