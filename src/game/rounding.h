// Float to integer with halves rounded away from zero, the rounding of the
// performance editor's rescaling and of the camera angles.
#pragma once

namespace vk {

int RoundHalfAway(float x);

}  // namespace vk
