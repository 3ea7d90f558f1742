// RoundHalfAway: the sign is taken off, the magnitude rounded, the sign put back.
#include "game/rounding.h"

namespace vk {

int RoundHalfAway(float x) {
    int s = x >= 0 ? 1 : -1;
    float a = s * x;
    // Magnitudes beyond the int range saturate rather than overflow.
    if (a >= 2147483647.0f) return s > 0 ? 2147483647 : -2147483647;
    int n = static_cast<int>(a);
    return a - static_cast<float>(n) >= 0.5f ? s * (n + 1) : s * n;
}

}  // namespace vk
