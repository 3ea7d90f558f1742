// A graphics page without its window: which item it shows, the form shown,
// its images, and what a press of one of its buttons does.
//
// How a page window uses it:
//   GraphicsPage page = OpenGraphicsPage(ItemOf(category), team, carSet, softwareSlot, hardwareSlot);
//   -- on open, team change or reload: LoadPage(page, carSet, &messages),
//      show the messages, build the screen bitmap from the shown image, and
//      set the controls from EnablingFor(PageShows(page, carSet), ...).
//   -- on a click: PressOutcome o = Press(page, carSet, button, "");
//      if o.ask is not None, ask it (file chooser, the remove question) and,
//      unless the user cancels, press again with the chosen path (or
//      `confirmed` true). Then: o.message -> show it (an error box, or
//      "File Patched Successfully!" as an information box for Export);
//      o.repaint -> rebuild the screen bitmap of page.images[page.shownForm];
//      o.changed -> the car set was marked changed; refresh the enabling.
// The window keeps the image blocks; the page only points at them. A page
// filling its own controls never marks the car set changed: only Press does.
#pragma once

#include <string>

#include "carset/carset.h"
#include "carset/item_sources.h"
#include "pages/page_pattern.h"
#include "platform/file_failure.h"

namespace vk {

// The buttons every graphics item view has. The form buttons switch the
// form shown; the generate buttons point at the form they make.
enum class PageButton {
    ShowSoftware,
    ShowHardware,
    Import,
    Export,
    Load,
    SaveAs,
    Remove,
    GenerateSoftware,  // "<<<< Generate Software", shown while hardware is shown
    GenerateHardware,  // "Generate Hardware >>>>", shown while software is shown
};

// What the window must ask before the press can be carried out.
enum class PageQuestion {
    None,
    OpenFile,       // the open-file chooser; press again with the path
    SaveFile,       // the save-file chooser with the replace question; press again with the path
    ConfirmRemove,  // "Are you sure you want to remove bitmap?"; press again confirmed
};

struct GraphicsPage {
    const GraphicsItem* item = nullptr;
    int index = 0;      // team, tyre type, or 0 for the pit box sheet
    int shownForm = 0;  // kSoftware or kHardware (one-form items: 0)
    Block images[2];    // the window's image of each form (one-form items: [0])
    Block scratch;      // an image of the larger form to load into first ({}: allocated)
};

struct PressOutcome {
    MessageId message;  // the message to show, or none
    FileFailure failure;  // for a failed Export: the game file that stopped it, and why
    int shownForm = 0;  // the form to show afterwards
    bool repaint = false;  // the shown image changed: rebuild its screen bitmap
    bool changed = false;  // the car set was marked changed
    PageQuestion ask = PageQuestion::None;
};

// The page of `item` number `index`, showing the form ChooseShownForm picks.
GraphicsPage OpenGraphicsPage(const GraphicsItem& item, int index, const CarSet& carSet, Block software,
                              Block hardware);
// The state of the shown form.
ImageSource PageShows(const GraphicsPage& page, const CarSet& carSet);
// Loads both forms with fallback and reporting; false when a form failed
// to load even after the fallback.
bool LoadPage(GraphicsPage& page, CarSet& carSet, PageMessages* report);

// The press of `button` with `path` ("" until the chooser has answered)
// and `confirmed` (the remove question answered Yes). Buttons the enabling
// disables for the shown state do nothing.
PressOutcome Press(GraphicsPage& page, CarSet& carSet, PageButton button, const std::string& path,
                   bool confirmed = false);

}  // namespace vk
