// The Wheels tab: the two tyre types with their names, the wheel graphics on
// the left, the internal-hardware wheels or the wet-weather treads on the
// right (one view shown at a time, the group captioned to match), the
// blinking half markers and the half zooms. The images live in the page's
// store (WheelsPageStore). Decisions are in pages/wheels.h.
#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "game/game_folder.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "pages/wheels.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {
namespace {

// Identifies the page's timer. OnOpen starts it, OnClose stops it, and OnTimer ignores other timer
// numbers.
constexpr UINT_PTR kBlinkTimer = 1;

// The two side numbers index both kSides and screen_, so they must stay 0 and 1.
constexpr int kLeft = 0;
constexpr int kRight = 1;

// Each side's labels and buttons ("NO BITMAP" is the one-form item's label).
const EnablingControls kSides[2] = {
    {{IDC_WHEELS_LEFT_NO_BITMAP, 0}, IDC_WHEELS_LEFT_UNABLE, 1, IDC_WHEELS_LEFT_IMPORT, IDC_WHEELS_LEFT_EXPORT,
     IDC_WHEELS_LEFT_LOAD, IDC_WHEELS_LEFT_SAVE_AS, IDC_WHEELS_LEFT_REMOVE, {0, 0}},
    {{IDC_WHEELS_RIGHT_NO_BITMAP, 0}, IDC_WHEELS_RIGHT_UNABLE, 1, IDC_WHEELS_RIGHT_IMPORT, IDC_WHEELS_RIGHT_EXPORT,
     IDC_WHEELS_RIGHT_LOAD, IDC_WHEELS_RIGHT_SAVE_AS, IDC_WHEELS_RIGHT_REMOVE, {0, 0}},
};

// Each side runs the same path: LoadSide fills the scratch, copies a good result into the side's
// store image and makes a screen bitmap from it, and PaintSide draws that bitmap. The buttons
// change the store image in place and then call RefreshSide, which rebuilds the bitmap without
// loading again. The internal wheel and the tread share the right image slot, so a switch between
// them has to load the slot anew.
class WheelsPage : public Page {
public:
    explicit WheelsPage(const PageContext& context) : Page(context, kWheelsPageStoreSize) {}
    // Drops the bitmaps here as well as in OnClose, which covers a page destroyed without being
    // closed.
    ~WheelsPage() override {
        DropBitmap(screen_[kLeft]);
        DropBitmap(screen_[kRight]);
    }

protected:
    void OnSetup() override {
        // One character less than the capacity leaves room for the terminating zero.
        LimitText(Window(), IDC_WHEELS_NAME, kTyreNameCapacity - 1);
        // Just the left labels are placed here, since the left view stays the same. ShowRightView
        // places the right ones each time the right view is chosen.
        for (int id : {IDC_WHEELS_LEFT_NO_BITMAP, IDC_WHEELS_LEFT_UNABLE}) PlaceInPreview(Window(), id, IDC_WHEELS_WHEEL_VIEW);
    }
    // The tyre type is picked afresh from the car set, while the two selectors keep their values.
    // The timer runs at the system's caret blink rate.
    void OnOpen() override {
        tyre_ = StartingTyreType(carSet_);
        blink_ = false;
        ShowAll(Window());
        SetTimer(Window(), kBlinkTimer, GetCaretBlinkTime(), nullptr);
    }
    void OnClose() override {
        KillTimer(Window(), kBlinkTimer);
        DropBitmap(screen_[kLeft]);
        DropBitmap(screen_[kRight]);
    }
    void OnCarSetReloaded() override {
        tyre_ = StartingTyreType(carSet_);
        ShowAll(Window());
    }
    // The images stay as loaded. Just the buttons, which depend on the game's version, and the
    // previews are brought up to date.
    void OnGameFolderChanged() override {
        UpdateSide(Window(), kLeft);
        UpdateSide(Window(), kRight);
    }
    // Reports each command as handled, including those that Command ignores.
    bool OnCommand(int id, int code, HWND) override {
        Command(Window(), id, code);
        return true;
    }
    void OnTimer(UINT_PTR timer) override {
        if (timer != kBlinkTimer) return;
        blink_ = !blink_;
        // Repaints a side only if it has a half marker to blink and a picture to draw it on.
        // Selector values divisible by three carry no marker.
        for (int side : {kLeft, kRight})
            if (SelectorOf(side) % 3 != 0 && screen_[side]) InvalidatePreview(Window(), PreviewOf(Window(), ViewOf(side)));
    }
    void OnPaint(HDC dc, const RECT&) override {
        PaintSide(dc, Window(), kLeft);
        PaintSide(dc, Window(), kRight);
    }
    void OnRightPress(POINT at) override { Zoom(Window(), at); }

private:
    WheelItem ItemOf(int side) { return side == kLeft ? WheelItem::Wheel : RightItemOfMode(rightMode_); }
    int SelectorOf(int side) { return side == kLeft ? leftSelector_ : rightMode_; }
    int ViewOf(int side) {
        if (side == kLeft) return IDC_WHEELS_WHEEL_VIEW;
        return ItemOf(kRight) == WheelItem::Tread ? IDC_WHEELS_TREAD_VIEW : IDC_WHEELS_INTERNAL_VIEW;
    }

    // Null when the page has no store, so callers test it before use. Both right-hand items get
    // the same address.
    std::uint8_t* ImageOf(int side) {
        return Store() ? Store() + (side == kLeft ? kWheelsStoreWheel : kWheelsStoreRight) : nullptr;
    }
    std::uint8_t* Scratch() { return Store() ? Store() + kWheelsStoreScratch : nullptr; }

    ImageSource SourceOf(int side) { return WheelSource(carSet_, ItemOf(side), tyre_); }


    // Passes on whether a screen bitmap exists, so screen_ must be up to date before this is
    // called.
    void UpdateSide(HWND page, int side) {
        ApplyEnabling(page, kSides[side], WheelEnablingFor(SourceOf(side), game_.exeVersion, screen_[side] != nullptr),
                      kSoftware);
        InvalidatePreview(page, PreviewOf(page, ViewOf(side)));
    }

    // The side's image as it is now made into its screen bitmap.
    void RefreshSide(HWND page, int side) {
        // Tests run from left to right: without a source or a store no bitmap is attempted, and
        // any failure drops the old picture.
        if (SourceOf(side) == ImageSource::None || !ImageOf(side) || !MakeScreenBitmap(ImageOf(side), &screen_[side]))
            DropBitmap(screen_[side]);
        UpdateSide(page, side);
    }

    // The side's item loaded by its state (with fallback and messages) into
    // the scratch, and taken only when the load succeeded.
    void LoadSide(HWND page, int side) {
        CarSet& carSet = carSet_;
        const WheelItem item = ItemOf(side);
        if (SourceOf(side) != ImageSource::None && Scratch()) {
            PageMessages messages;
            // The capacity given is that of the internal wheel image, whatever the item.
            // LoadWheelItem refuses the load if the item's form needs more.
            bool ok = LoadWheelItem(carSet, item, Scratch(), kInternalWheelImageSize, tyre_, true, &messages);
            ShowLoadMessages(page, messages);
            // The source is read again because the load gets the car set to change and may have
            // altered the item's state.
            if (ok && SourceOf(side) != ImageSource::None) {
                // Copies the item's own size, not the scratch capacity, and leaves the image
                // untouched after a failed load.
                std::memcpy(ImageOf(side), Scratch(), WheelForm(item).size);
                if (!MakeScreenBitmap(ImageOf(side), &screen_[side])) DropBitmap(screen_[side]);
            }
        }
        if (SourceOf(side) == ImageSource::None) DropBitmap(screen_[side]);
        UpdateSide(page, side);
    }

    void CaptionTyres(HWND page) {
        const CarSet& carSet = carSet_;
        SetDlgItemTextA(page, IDC_WHEELS_TYRE_FIRST, carSet.tyres[0].tyreName);
        SetDlgItemTextA(page, IDC_WHEELS_TYRE_SECOND, carSet.tyres[1].tyreName);
    }

    // The edit shows the current tyre type's name; filling it stores nothing
    // because the text is the name already.
    void ShowTyre(HWND page) {
        CheckRadio(page, IDC_WHEELS_TYRE_FIRST, IDC_WHEELS_TYRE_SECOND,
                  tyre_ == 0 ? IDC_WHEELS_TYRE_FIRST : IDC_WHEELS_TYRE_SECOND);
        // Setting the text raises EN_CHANGE, and Command then stores the text under tyre_. So
        // tyre_ must already be the new type, or its name would go to the other one.
        SetDlgItemTextA(page, IDC_WHEELS_NAME, carSet_.tyres[tyre_].tyreName);
    }

    void ShowRightView(HWND page) {
        const bool tread = ItemOf(kRight) == WheelItem::Tread;
        ShowControl(page, IDC_WHEELS_INTERNAL_VIEW, !tread);
        ShowControl(page, IDC_WHEELS_TREAD_VIEW, tread);
        // The labels belong to whichever view is visible, so they move along with it.
        for (int id : {IDC_WHEELS_RIGHT_NO_BITMAP, IDC_WHEELS_RIGHT_UNABLE})
            PlaceInPreview(page, id, tread ? IDC_WHEELS_TREAD_VIEW : IDC_WHEELS_INTERNAL_VIEW);
        CopyWindowText(GetDlgItem(page, IDC_WHEELS_RIGHT_GROUP),
                       GetDlgItem(page, tread ? IDC_WHEELS_TREAD_CAPTION : IDC_WHEELS_INTERNAL_CAPTION));
        // The two views differ in size: repaint the area of both.
        PixelRect r = ControlRect(page, IDC_WHEELS_INTERNAL_VIEW);
        RECT area{r.left, r.top, r.right, r.bottom};
        // TRUE erases the background too, so that pixels of the hidden view don't remain around
        // the shown one.
        InvalidateRect(page, &area, TRUE);
    }

    void ShowAll(HWND page) {
        CaptionTyres(page);
        ShowTyre(page);
        CheckRadio(page, IDC_WHEELS_LEFT_WHOLE, IDC_WHEELS_LEFT_HALF2, IDC_WHEELS_LEFT_WHOLE + leftSelector_);
        CheckRadio(page, IDC_WHEELS_RIGHT_FIRST, IDC_WHEELS_RIGHT_LAST, IDC_WHEELS_RIGHT_FIRST + rightMode_);
        // Comes before the loads, so that the right view is already the one the loaded item
        // belongs to.
        ShowRightView(page);
        LoadSide(page, kLeft);
        LoadSide(page, kRight);
    }

    int OpenTitle(int side) {
        if (side == kLeft) return str::OpenSoftwareTyreTitle;
        return ItemOf(side) == WheelItem::Tread ? str::OpenTreadTitle : str::OpenHardwareTyreTitle;
    }
    int SaveTitle(int side) {
        if (side == kLeft) return str::SaveSoftwareTyreTitle;
        return ItemOf(side) == WheelItem::Tread ? str::SaveTreadTitle : str::SaveHardwareTyreTitle;
    }

    // Rebuilds the picture only after a success; after a failure the old bitmap stays on screen.
    void AfterChange(HWND page, int side, MessageId result) {
        ReportResult(page, result);
        if (result.ok()) RefreshSide(page, side);
    }

    // The button is the command's distance from the side's import id: 0 import, 1 export, 2 load,
    // 3 save as, 4 remove. The resource ids must keep that order without gaps.
    void SideButton(HWND page, int side, int button) {
        CarSet& carSet = carSet_;
        const WheelItem item = ItemOf(side);
        const int tyre = tyre_;
        const int halves = HalvesOfSelector(SelectorOf(side));
        const bool none = SourceOf(side) == ImageSource::None;
        std::uint8_t* image = ImageOf(side);
        if (!image) return;
        std::string path;
        switch (button) {
        case 0:
            AfterChange(page, side, ImportWheelHalves(carSet, item, tyre, halves, image, Scratch()));
            break;
        case 1:
            // Export, save and remove need an image in use, so they do nothing when the source is
            // None. Import and load work without one.
            if (!none) ReportPatch(page, game_.folder, [&] { return ExportWheelHalves(item, tyre, halves, image); });
            break;
        case 2:
            if (!ChooseFileToOpen(page, OpenTitle(side), side == kLeft ? str::GraphicsFilesFilter : str::BitmapFilesFilter,
                                  path))
                break;
            AfterChange(page, side,
                        side == kLeft ? LoadWheelFile(carSet, tyre, leftSelector_, path, image, Scratch())
                                      : LoadRightFile(carSet, tyre, rightMode_, path, image, Scratch()));
            break;
        case 3:
            if (!none && ChooseFileToSave(page, SaveTitle(side), path))
                ReportResult(page, side == kLeft ? SaveWheelFile(image, leftSelector_, path)
                                                 : SaveRightFile(image, tyre, rightMode_, path));
            break;
        case 4:
            if (!none && YesNoQuestion(page, str::RemoveBitmapQuestion) == IDYES) {
                RemoveWheelItem(carSet, item, tyre);
                std::memset(image, 0, WheelForm(item).size);
                // LoadSide rather than RefreshSide, because removal may change the item's state:
                // the side is loaded by whatever state is left, or its bitmap is dropped if that
                // is None.
                LoadSide(page, side);
            }
            break;
        default:
            break;
        }
    }

    void Command(HWND page, int id, int code) {
        if (id >= IDC_WHEELS_LEFT_IMPORT && id <= IDC_WHEELS_LEFT_REMOVE) {
            SideButton(page, kLeft, id - IDC_WHEELS_LEFT_IMPORT);
        } else if (id >= IDC_WHEELS_RIGHT_IMPORT && id <= IDC_WHEELS_RIGHT_REMOVE) {
            SideButton(page, kRight, id - IDC_WHEELS_RIGHT_IMPORT);
        } else if ((id == IDC_WHEELS_TYRE_FIRST || id == IDC_WHEELS_TYRE_SECOND) && code == BN_CLICKED) {
            int tyre = id - IDC_WHEELS_TYRE_FIRST;
            // A click on the type already chosen would otherwise load both images again.
            if (tyre == tyre_) return;
            tyre_ = tyre;
            ShowTyre(page);
            LoadSide(page, kLeft);
            LoadSide(page, kRight);
        } else if (id == IDC_WHEELS_NAME && code == EN_CHANGE) {
            char text[kTyreNameCapacity + 1] = "";
            GetDlgItemTextA(page, IDC_WHEELS_NAME, text, sizeof text);
            // The radio buttons carry the tyre names as captions, so they are rewritten when a
            // name was stored.
            if (StoreTyreName(carSet_, tyre_, text)) CaptionTyres(page);
        } else if (id >= IDC_WHEELS_LEFT_WHOLE && id <= IDC_WHEELS_LEFT_HALF2 && code == BN_CLICKED) {
            leftSelector_ = id - IDC_WHEELS_LEFT_WHOLE;
            CheckRadio(page, IDC_WHEELS_LEFT_WHOLE, IDC_WHEELS_LEFT_HALF2, id);
            // The left selector changes the marked part but not the image, so a repaint is enough.
            InvalidatePreview(page, PreviewOf(page, ViewOf(kLeft)));
        } else if (id >= IDC_WHEELS_RIGHT_FIRST && id <= IDC_WHEELS_RIGHT_LAST && code == BN_CLICKED) {
            const WheelItem before = ItemOf(kRight);
            rightMode_ = id - IDC_WHEELS_RIGHT_FIRST;
            CheckRadio(page, IDC_WHEELS_RIGHT_FIRST, IDC_WHEELS_RIGHT_LAST, id);
            // Several right modes can stand for one item. Only a change of item swaps the view and
            // loads; otherwise the marker alone differs.
            if (ItemOf(kRight) != before) {
                ShowRightView(page);
                LoadSide(page, kRight);
            } else {
                InvalidatePreview(page, PreviewOf(page, ViewOf(kRight)));
            }
        }
    }

    void PaintSide(HDC dc, HWND page, int side) {
        const WheelItem item = ItemOf(side);
        const WheelItemForm f = WheelForm(item);
        const PixelRect preview = PreviewOf(page, ViewOf(side));
        const int selector = SelectorOf(side);
        // The left marker shows while the blink flag is set, the right one while it is clear.
        const bool markerOn = selector % 3 != 0 && (side == kLeft ? blink_ : !blink_);
        PreviewPicture picture;
        picture.bitmap = screen_[side];
        picture.source = {0, 0, f.width, f.height};
        // Declared outside the block because the picture holds its address until PaintPreview has
        // run.
        PixelRect outline;
        if (picture.bitmap && markerOn) {
            WheelRect m = WheelMarkerRect(item, HalvesOfSelector(selector));
            // Turns the marker, given in image pixels, into a rectangle within the preview.
            outline = PartOutline({m.x, m.y, m.width, m.height}, f.width, f.height, preview);
            picture.outline = &outline;
        }
        PaintPreview(dc, preview, picture);
    }

    void Zoom(HWND page, POINT at) {
        for (int side : {kLeft, kRight}) {
            const PixelRect preview = PreviewOf(page, ViewOf(side));
            if (!InRect(preview, at.x, at.y)) continue;
            // With nothing to enlarge, the press is answered by a plain beep.
            if (!screen_[side]) {
                MessageBeep(0xFFFFFFFF);
                return;
            }
            // Just the height of the press within the preview is passed on, so its horizontal
            // position doesn't affect the part shown.
            ZoomView zoom = WheelZoomAt(ItemOf(side), at.y - preview.top, preview.width(), preview.height());
            ShowZoom(page, screen_[side], zoom, at);
            return;
        }
    }


    // The selectors keep their values while the program runs.
    int leftSelector_ = 0;
    int rightMode_ = 0;
    // Indexes carSet_.tyres, so it must be 0 or 1.
    int tyre_ = 0;
    bool blink_ = false;
    HBITMAP screen_[2] = {};  // left, right
};

}  // namespace

// Returns an empty pointer when memory runs out, as the nothrow form of new gives null.
std::unique_ptr<Page> NewWheelsPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) WheelsPage(context));
}

}  // namespace vk
