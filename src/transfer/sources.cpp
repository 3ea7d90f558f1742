// The car set writer's item sources of the wheels, pit boxes and artwork.
#include "pages/artwork.h"
#include "pages/pit_boxes.h"
#include "pages/wheels.h"
#include "transfer/transfer.h"

namespace vk {

void InstallPageSources() {
    InstallWheelSources();
    InstallPitBoxSources();
    InstallArtworkSources();
}

}  // namespace vk
