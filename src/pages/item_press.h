// A page button pressed on a graphics item, for the item view: which page
// action it runs on the item's category and what the window does next (the
// message to show, the form to show, a rebuilt preview or a full reload).
#pragma once

#include <string>

#include "carset/carset.h"
#include "carset/item_sources.h"
#include "pages/page_pattern.h"

namespace vk {

enum class PageButton { Import, Export, Load, SaveAs, Remove, GenerateSoftware, GenerateHardware };

// The page's image memory: the two forms' slots, a hardware-size scratch
// image every load goes into first, and a JAM work area.
struct PageBlocks {
    Block slot[2];
    Block scratch;
    Block work;
};

struct PressOutcome {
    int message = 0;       // to show; 0 none ("File Patched Successfully!" is information)
    int showForm = -1;     // the form to show now (-1: unchanged)
    bool repaint = false;  // the shown form's slot holds a new image: rebuild the preview
    bool reload = false;   // load the shown form again from its source
};

// Runs `button` on the item (category, index) shown in `form`. `path` is
// the chosen file of Load and Save as.... The questions (Remove's, the
// replace question) have been answered Yes by the caller. Only a success
// that changes the item marks the car set changed.
PressOutcome PressItem(ItemCategory category, CarSet& carSet, int index, int form, PageButton button,
                       const std::string& path, const PageBlocks& blocks);

// The view's load of the shown form, with fallback and the messages it
// collected; the image goes into `image`.
bool LoadItemForPage(ItemCategory category, CarSet& carSet, Block image, Block work, int index, int form,
                     PageMessages* report);

}  // namespace vk
