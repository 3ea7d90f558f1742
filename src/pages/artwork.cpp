// Menu artwork: the team's composite by state, the preview's display changes
// and layout, the animation counters and the page's button rules.
#include "pages/artwork.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "carset/item_sources.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/artwork_bitmap.h"
#include "platform/files.h"
#include "carset/history.h"
#include "velkora_strings.h"

namespace vk {

// Reads, edits and writes one team's 24-bit menu artwork composite, and picks rectangles out of it
// for the logo animation and the driver views. The page actions work on two copies: `clean`, which
// is saved and exported, and `display`, which the screen uses. Import and load fill `display`
// first and copy it to `clean` only on success, so after a failed read `display` can be restored
// from `clean`. ApplyDisplayChanges overwrites pixels for good, so it belongs on `display` alone.
// The animation functions keep no state; the caller owns the counters.
const int kLogoFrameSize[kLogoFrames][2] = {
    {29, 119},  {29, 119},  {34, 120},  {43, 120},  {53, 120},  {62, 120},  {72, 120},  {81, 120},
    {89, 120},  {97, 120},  {103, 120}, {109, 119}, {113, 118}, {117, 118}, {119, 117}, {120, 117},
    {120, 116}, {119, 116}, {117, 115}, {113, 114}, {109, 114}, {103, 114}, {97, 115},  {90, 115},
    {82, 116},  {72, 116},  {62, 116},  {53, 117},  {43, 118},  {35, 119}};

namespace {

constexpr int kFirstDriverPicture = 34;  // team images 34-37: 128 × 128
constexpr int kFirstSmallPicture = 38;   // team images 38-43: 78 × 78
// Counted from the top; from this row down ReplaceTransparent uses the darker shade.
constexpr int kTransparentRowsFrom = 570;
constexpr std::uint8_t kTransparentBgr[3] = {248, 0, 248};

// Composite rows are stored bottom-up while y counts from the top: y = 0 is stored row 649 and y =
// 649 follows the header directly. Nothing is range-checked, so callers must keep x and y inside
// the composite.
std::uint8_t* Pixel(std::uint8_t* composite, int x, int y) {
    return composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * (kCompositeHeight - 1 - y) +
           3 * static_cast<std::size_t>(x);
}

// The match is exact; a pixel one step off in any channel counts as picture.
bool IsTransparent(const std::uint8_t* p) {
    return p[0] == kTransparentBgr[0] && p[1] == kTransparentBgr[1] && p[2] == kTransparentBgr[2];
}

// Clamps at both ends: -2 gives 0 and 300 gives 255, where a bare cast would wrap to 254 and 44.
std::uint8_t AtLeastZero(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

ArtRect TeamImageRect(int k, int width, int height) {
    int x, y;
    TeamImagePlace(k, x, y);
    return {x, y, width, height};
}

// The working buffers of the menu art file in one block: the pixel buffer,
// then the byte buffer.
std::uint16_t* PixelBuffer(Block work) { return reinterpret_cast<std::uint16_t*>(work.data); }
// The 16-bit pixels fill the first kArtBufferSize bytes exactly (kArtMaxPixels * 2), so the bytes
// start right behind them and the block must hold twice that size.
std::uint8_t* ByteBuffer(Block work) { return work.data + kArtBufferSize; }
std::size_t ArtworkWork() { return 2 * static_cast<std::size_t>(kArtBufferSize); }

bool ReadArtworkGame(int team, int, Block composite, Block work, bool) {
    // Declared before `work` is reassigned because `work` may point into it; it has to live until
    // the read is done.
    std::vector<std::uint8_t> own;
    work = WorkBlock(work, ArtworkWork(), own);
    return composite.size >= kCompositeSize &&
           ReadGameArtwork(composite.data, ByteBuffer(work), PixelBuffer(work), team);
}

// A user's artwork: the artwork bitmap, or a BMP of the composite itself
// (948 × 650, as velkora-cli extract writes it).
bool ReadArtworkBitmap(const std::string& path, std::uint8_t* composite) {
    // The second format is tried only after the first fails. A file of another size is turned down
    // at its header, before the composite is touched.
    return LoadArtworkBitmap(path, composite) ||
           LoadBitmapFile(path, composite, kCompositeWidth, kCompositeHeight, kDepth24).ok();
}

// The menu art file has been expanded before (ExportArtwork, RunExport).
bool WriteArtworkGame(const std::string& gameFolder, Block composite, Block work, int team, int, bool) {
    std::vector<std::uint8_t> own;
    work = WorkBlock(work, ArtworkWork(), own);
    return composite.size >= kCompositeSize &&
           PatchTeamArt(gameFolder, composite.data, ByteBuffer(work), PixelBuffer(work), team);
}

}  // namespace

// The three null entries are the JAM page, temporary path and conversion that kCockpitItem fills
// in; with a single form there is nothing to convert.
const GraphicsItem kArtworkItem = {ItemCategory::Artwork,
                                   1,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   ReadArtworkGame,
                                   WriteArtworkGame,
                                   ReadArtworkBitmap,
                                   ArtworkWork,
                                   str::FailedToImportArt,
                                   str::FailedToPatchArt};

bool ReadGameArtwork(std::uint8_t* composite, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer, int team) {
    if (composite == nullptr || byteBuffer == nullptr || pixelBuffer == nullptr) return false;
    // The order matters: ReadTeamArt works from the expanded buffers, and && skips it when the
    // expansion fails.
    return ExpandMenuArt(GameFolder(), byteBuffer, pixelBuffer) &&
           ReadTeamArt(GameFolder(), composite, byteBuffer, pixelBuffer, team);
}

bool LoadArtwork(CarSet& carSet, std::uint8_t* composite, int team, bool fallback, PageMessages* report) {
    // A bad team or null composite returns false without adding a message to `report`.
    if (team < 0 || team >= kTeamCount || composite == nullptr) return false;
    return LoadWithFallback(carSet, kArtworkItem, {composite, kCompositeSize}, {}, team, 0, fallback, report);
}

ArtRect DriverTileRect(int picture, int column) {
    // Tiles are 42 wide and 43 apart, and three columns make the 129 between pictures, so all
    // twelve are evenly spaced. Picture 1, column 2 starts at 427 + 129 + 86 = 642; the last tile
    // starts at 900 and ends at 941.
    return {427 + 129 * picture + 43 * column, kDriverTileRow, kDriverTile, kDriverTile};
}

// Precomputes the area where a small picture overlaps its driver picture, with the small picture's
// transparent pixels already resolved. Each of the four driver pictures gets one tile for each of
// its driver's three small pictures.
void BuildDriverTiles(std::uint8_t* composite) {
    const int corner = kDriverPicture - kDriverTile;  // 86
    for (int d = 0; d < 4; ++d) {
        int px, py;
        TeamImagePlace(kFirstDriverPicture + d, px, py);
        for (int c = 0; c < 3; ++c) {
            int sx, sy;
            // d / 2 is the driver: pictures 0 and 1 use images 38-40, pictures 2 and 3 use 41-43.
            // For d = 3, c = 1 this is 38 + 3 + 1 = 42.
            TeamImagePlace(kFirstSmallPicture + 3 * (d / 2) + c, sx, sy);
            ArtRect tile = DriverTileRect(d, c);
            for (int y = 0; y < kDriverTile; ++y)
                for (int x = 0; x < kDriverTile; ++x) {
                    const std::uint8_t* small = Pixel(composite, sx + x, sy + y);
                    // Where the small picture is transparent the driver picture shows through,
                    // taken 86 pixels in: tile pixel 0 reads column 86 and pixel 41 reads 127, the
                    // picture's last.
                    const std::uint8_t* from =
                        IsTransparent(small) ? Pixel(composite, px + corner + x, py + corner + y) : small;
                    std::memmove(Pixel(composite, tile.x + x, tile.y + y), from, 3);
                }
        }
    }
}

void ReplaceTransparent(std::uint8_t* composite, int red, int green, int blue) {
    // Both shades are in stored order: blue, green, red. A channel of 192 becomes 190 in the upper
    // rows and 47 in the lower; a channel of 0 is clamped to 0.
    const std::uint8_t upper[3] = {AtLeastZero(blue - 2), AtLeastZero(green - 2), AtLeastZero(red - 2)};
    const std::uint8_t lower[3] = {AtLeastZero(blue / 4 - 1), AtLeastZero(green / 4 - 1), AtLeastZero(red / 4 - 1)};
    for (int y = 0; y < kCompositeHeight; ++y) {
        // The driver tiles fill rows 499-540, above the limit of 570, so they get the upper shade.
        const std::uint8_t* colour = y >= kTransparentRowsFrom ? lower : upper;
        std::uint8_t* p = Pixel(composite, 0, y);
        for (int x = 0; x < kCompositeWidth; ++x, p += 3)
            if (IsTransparent(p)) std::memcpy(p, colour, 3);
    }
}

void ApplyDisplayChanges(std::uint8_t* composite, int red, int green, int blue) {
    // The tiles must come first because they look for the transparent colour. After
    // ReplaceTransparent the small pictures' empty pixels would count as picture and cover the
    // driver picture.
    BuildDriverTiles(composite);
    ReplaceTransparent(composite, red, green, blue);
}

ArtRect LogoFrameSource(int frame) {
    // A frame outside 0-29 falls back to frame 0 instead of indexing past the size table.
    if (frame < 0 || frame >= kLogoFrames) frame = 0;
    return TeamImageRect(frame, kLogoFrameSize[frame][0], kLogoFrameSize[frame][1]);
}

void LogoFramePlace(int frame, int& x, int& y) {
    if (frame < 0 || frame >= kLogoFrames) frame = 0;
    // Centres the frame with each half rounded down: frame 0 (29 × 119) lands at (46, 1), frame 15
    // (120 × 117) at (0, 2).
    x = kLogoSquare / 2 - kLogoFrameSize[frame][0] / 2;
    y = kLogoSquare / 2 - kLogoFrameSize[frame][1] / 2;
}

DriverViewLayout DriverView(int driver, int frame) {
    // Four frames run through three small pictures, the middle one shown on the way out and back.
    static const int kSmallOfFrame[4] = {0, 1, 2, 1};
    // Any driver other than 1 is treated as 0, and the mask below wraps every frame into 0-3, so
    // the table index stays in range.
    driver = driver == 1 ? 1 : 0;
    frame &= 3;
    // Each driver has two pictures, each held for two frames. Driver 1 in frame 3 gives picture 3
    // (image 37), small picture 1 (image 42) and the tile at x = 857.
    const int picture = 2 * driver + frame / 2;
    const int s = kSmallOfFrame[frame];
    const int at = kDriverPicture - kDriverTile;  // 86
    DriverViewLayout v;
    v.picture = {TeamImageRect(kFirstDriverPicture + picture, kDriverPicture, kDriverPicture), 0, 0};
    v.small = {TeamImageRect(kFirstSmallPicture + 3 * driver + s, kDriverSmallPicture, kDriverSmallPicture), at, at};
    // The small picture covers 86-163 and the driver picture 0-127, so they overlap in 42 × 42
    // pixels. The tile has to be drawn last to put the blended pixels over that overlap.
    v.tile = {DriverTileRect(picture, s), at, at};
    return v;
}

void DriverViewBackground(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) {
    outRed = red / 4;
    outGreen = green / 4;
    outBlue = blue / 4;
}

int NextLogoFrame(int frame) { return (frame + 1) % kLogoFrames; }

// A move can start only from the two resting points, 8 and 2; in between, a click returns false
// and leaves the counter alone. The jumps 8 to 0 and 2 to 6 keep the same frame (0 and 2), so the
// picture doesn't skip.
bool StartDriverMove(int& counter) {
    if (counter == kDriverRest) {
        counter = 0;
        return true;
    }
    if (counter == 2) {
        counter = 6;
        return true;
    }
    return false;
}

bool TickDriverMove(int& counter) {
    // The first move runs 0, 1, 2 and the second 6, 7, 8, each ending with false. Call this only
    // while a move runs: a tick at rest would take 8 to 9, past the stop value.
    ++counter;
    return counter != 2 && counter != kDriverRest;
}

int DriverFrame(int counter) { return counter % 4; }

ArtworkControls ArtworkControlsFor(ImageSource source, int exeVersion, bool hasScreenBitmap) {
    // Artwork has one form, so it is asked about as the software form.
    PageEnabling page = EnablingFor(source, kSoftware, exeVersion, hasScreenBitmap);
    page.generateSoftware = page.generateHardware = false;
    const bool shown = !page.noImageLabel && !page.unableLabel;  // the screen labels
    // The driver buttons need only that there is artwork; they stay on when it can't be displayed,
    // while the screen labels go off.
    return {page, shown, !page.noImageLabel};
}

// On both outcomes past the argument check, `display` ends up equal to `clean`, so the display
// changes have to be applied again before it is shown. Null working buffers are caught by
// ReadGameArtwork and take the failure path.
MessageId ImportArtwork(CarSet& carSet, int team, std::uint8_t* clean, std::uint8_t* display, std::uint8_t* byteBuffer,
                  std::uint16_t* pixelBuffer) {
    if (team < 0 || team >= kTeamCount || clean == nullptr || display == nullptr)
        return MessageId(str::FailedToImportArt);
    StepScope step(carSet, ItemStepName(str::StepImportFormat, ItemCategory::Artwork, 0));
    // Runs before the team's path and source change, while the car set still holds the old ones.
    KeepItem(carSet, ItemCategory::Artwork, team, 0);
    if (!ReadGameArtwork(display, byteBuffer, pixelBuffer, team)) {
        // The failed read may have overwritten part of `display`.
        std::memcpy(display, clean, kCompositeSize);
        return MessageId(str::FailedToImportArt);
    }
    std::memcpy(clean, display, kCompositeSize);
    std::memset(carSet.teams[team].artworkPath, 0, kPathCapacity);
    carSet.teams[team].artworkSource = ImageSource::GameFile;
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId ExportArtwork(const std::uint8_t* clean, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer, int team) {
    if (clean == nullptr || byteBuffer == nullptr || pixelBuffer == nullptr) return MessageId(str::FailedToPatchArt);
    // PatchTeamArt relies on the menu art file having been expanded, so a failed expansion ends
    // the export before anything is patched.
    if (!ExpandMenuArt(GameFolder(), byteBuffer, pixelBuffer)) return MessageId(str::FailedToPatchArt);
    return PatchTeamArt(GameFolder(), clean, byteBuffer, pixelBuffer, team) ? kNoMessage
                                                                            : MessageId(str::FailedToPatchArt);
}

MessageId LoadArtworkFile(CarSet& carSet, int team, const std::string& path, std::uint8_t* clean,
                          std::uint8_t* display) {
    if (team < 0 || team >= kTeamCount || clean == nullptr || display == nullptr)
        return MessageId(str::CouldntLoadBitmap);
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, ItemCategory::Artwork, 0));
    KeepItem(carSet, ItemCategory::Artwork, team, 0);
    // Accepts only the artwork bitmap format, not the composite BMP that ReadArtworkBitmap also
    // takes. `clean` stays untouched until the whole file has been read.
    if (!LoadArtworkBitmap(path, display)) {
        std::memcpy(display, clean, kCompositeSize);
        return MessageId(str::CouldntLoadBitmap);
    }
    std::memcpy(clean, display, kCompositeSize);
    CopyField(carSet.teams[team].artworkPath, kPathCapacity, path.c_str());
    carSet.teams[team].artworkSource = ImageSource::BitmapFile;
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId SaveArtworkFile(const std::uint8_t* clean, const std::string& path) {
    return clean != nullptr && SaveArtworkBitmap(path, clean) ? kNoMessage : MessageId(str::CouldntSaveBitmap);
}

void RemoveArtwork(CarSet& carSet, int team, std::uint8_t* clean, std::uint8_t* display) {
    if (team < 0 || team >= kTeamCount) return;
    StepScope step(carSet, ItemStepName(str::StepRemoveFormat, ItemCategory::Artwork, 0));
    KeepItem(carSet, ItemCategory::Artwork, team, 0);
    // Either composite may be null; the car set's entry is cleared all the same.
    if (clean) std::memset(clean, 0, kCompositeSize);
    if (display) std::memset(display, 0, kCompositeSize);
    std::memset(carSet.teams[team].artworkPath, 0, kPathCapacity);
    carSet.teams[team].artworkSource = ImageSource::None;
    MarkChanged(carSet);
}

std::string ArtworkDriverLabel(const char* format, const CarSet& carSet, int team, int driver) {
    if (format == nullptr || team < 0 || team >= kTeamCount || driver < 0 || driver > 1) return {};
    // The 32 extra bytes are for the car number and the format's own characters; snprintf cuts
    // longer text and still terminates it. `format` must take the number first, then the name.
    char text[kDriverNameCapacity + 32];
    std::snprintf(text, sizeof text, format, carSet.teams[team].carNumber[driver],
                  carSet.teams[team].driver[driver].name);
    return text;
}

}  // namespace vk
