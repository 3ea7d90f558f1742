// Field by field, then item by item: two car sets compared as a modder
// compares two versions of one before publishing.
#include "review/carset_diff.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "imaging/image.h"
#include "platform/cp1252.h"
#include "review/carset_items.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Compares two car sets in three steps, the fields first, then the pit box order, then the
// graphics items, and turns the result into lines of text. The walk over the fields adds an entry
// only where the two values differ and labels it with the current `where`, which has to be set
// before the fields of each record are compared. CompareCarSets fills the CarSetDiff and DiffLines
// only reads it, so the lines can be made without the car sets. Pixels are compared only when both
// sides hold an image.
class FieldWalk {
public:
    explicit FieldWalk(std::vector<FieldDifference>& out) : out_(out) {}
    std::string where;

    void Number(const char* field, long long a, long long b) {
        if (a != b) out_.push_back({where, field, false, std::to_string(a), std::to_string(b)});
    }
    // The stored bytes are compared up to the terminating zero, so whatever lies behind it in the
    // field never counts as a difference. The conversion to UTF-8 is done only for values that are
    // kept.
    void Text(const char* field, const char* a, const char* b) {
        if (std::strcmp(a, b) != 0) out_.push_back({where, field, true, Cp1252ToUtf8(a), Cp1252ToUtf8(b)});
    }
    // Both arrays must have the same length, which the template enforces. Each element is a
    // difference of its own, named like "points[2]".
    template <class T, std::size_t N>
    void Numbers(const char* field, const T (&a)[N], const T (&b)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            Number((std::string(field) + "[" + std::to_string(i) + "]").c_str(), a[i], b[i]);
    }

private:
    std::vector<FieldDifference>& out_;
};

// Lays the rows one after another, so that v[i][j] lands at i * M + j; `out` must have room for N
// * M values.
template <class T, std::size_t N, std::size_t M>
void Flatten(const T (&v)[N][M], long long* out) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < M; ++j) out[i * M + j] = v[i][j];
}

void CompareTeams(const CarSet& a, const CarSet& b, std::vector<FieldDifference>& out) {
    FieldWalk w(out);
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& x = a.teams[t];
        const TeamRecord& y = b.teams[t];
        w.where = "teams[" + std::to_string(t) + "]";
        w.Text("teamName", x.teamName, y.teamName);
        w.Text("engineName", x.engineName, y.engineName);
        w.Number("qualPower", x.qualPower, y.qualPower);
        w.Number("racePower", x.racePower, y.racePower);
        w.Number("failureProbability", x.failureProbability, y.failureProbability);
        w.Numbers("carNumber", x.carNumber, y.carNumber);
        w.Number("tyreType", x.tyreType, y.tyreType);
        w.Numbers("pitCrewColours", x.pitCrewColours, y.pitCrewColours);
        // The 24 places are 2 cars by 3 views by 4 values.
        long long dx[6], dy[6], sx[24], sy[24];
        Flatten(x.numberDest, dx);
        Flatten(y.numberDest, dy);
        w.Numbers("numberDest", dx, dy);
        for (int car = 0; car < 2; ++car)
            for (int view = 0; view < 3; ++view)
                for (int k = 0; k < 4; ++k) {
                    // The last value, car 1, view 2, k 3, goes to (1 * 3 + 2) * 4 + 3 = 23. The
                    // index in a reported "numberSource[23]" is read back the same way.
                    sx[(car * 3 + view) * 4 + k] = x.numberSource[car][view][k];
                    sy[(car * 3 + view) * 4 + k] = y.numberSource[car][view][k];
                }
        w.Numbers("numberSource", sx, sy);
        for (int d = 0; d < 2; ++d) {
            const DriverRecord& p = x.driver[d];
            const DriverRecord& q = y.driver[d];
            w.where = "teams[" + std::to_string(t) + "].drivers[" + std::to_string(d) + "]";
            w.Text("name", p.name, q.name);
            w.Number("qualPerformance", p.qualPerformance, q.qualPerformance);
            w.Number("racePerformance", p.racePerformance, q.racePerformance);
            w.Number("qualAbilityRange", p.qualAbilityRange, q.qualAbilityRange);
            w.Number("raceAbilityRange", p.raceAbilityRange, q.raceAbilityRange);
            w.Number("selected", p.selected, q.selected);
        }
    }
    for (int y = 0; y < kTyreCount; ++y) {
        w.where = "tyres[" + std::to_string(y) + "]";
        w.Text("tyreName", a.tyres[y].tyreName, b.tyres[y].tyreName);
    }
    w.where = "misc";
    w.Numbers("points", a.misc.points, b.misc.points);
    w.Number("oppositionSpread", a.misc.oppositionSpread, b.misc.oppositionSpread);
    for (int l = 0; l < kLevelsTextCount; ++l)
        w.Text(("levelsText[" + std::to_string(l) + "]").c_str(), a.misc.levelsText[l], b.misc.levelsText[l]);
    w.Number("playerCarPower", a.misc.playerCarPower, b.misc.playerCarPower);
    w.where = "";
    const char* infoA = a.info.infoPresent ? a.info.infoText : "";
    const char* infoB = b.info.infoPresent ? b.info.infoText : "";
    // Presence is compared besides the text, because an absent text is taken as empty here: a
    // present but empty one would otherwise equal an absent one.
    if (a.info.infoPresent != b.info.infoPresent || std::strcmp(infoA, infoB) != 0)
        out.push_back({"", "infoText", true, Cp1252ToUtf8(infoA), Cp1252ToUtf8(infoB)});
}

// Counts the pixels that differ and the rectangle around them, in picture
// coordinates (top row 0; the images keep their rows bottom-up).
void ComparePixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const ItemImageForm& f,
                   ItemDifference& d) {
    const int width = f.width, height = f.height, bytesPerPixel = f.depth / 8;
    // The bounds start inside out, so that the first differing pixel sets all four. A single one
    // at x 5, y 7 gives left 5, right 6, top 7, bottom 8.
    int left = width, top = height, right = 0, bottom = 0;
    long long count = 0;
    const std::size_t row = static_cast<std::size_t>(width) * bytesPerPixel;
    const std::size_t stride = static_cast<std::size_t>(ImageStride(width, f.depth));
    for (int y = 0; y < height; ++y) {
        // Picture row 0 is the last row stored: with a height of 100, y = 0 reads stored row 99.
        // Counting starts at PixelOffset, so nothing that lies before the pixels is compared.
        const std::size_t at = PixelOffset(f.depth) + static_cast<std::size_t>(height - 1 - y) * stride;
        const std::uint8_t* p = a.data() + at;
        const std::uint8_t* q = b.data() + at;
        // Only the bytes of the pixels are compared, not the padding up to the stride, and an
        // equal row is passed over without looking at its pixels.
        if (std::memcmp(p, q, row) == 0) continue;
        for (int x = 0; x < width; ++x) {
            if (std::memcmp(p + x * bytesPerPixel, q + x * bytesPerPixel, bytesPerPixel) == 0) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    d.pixels = count;
    // Without a differing pixel the inside-out starting bounds must not get out; the zeros of
    // ItemDifference stay.
    if (count > 0) {
        d.left = left;
        d.top = top;
        d.right = right;
        d.bottom = bottom;
    }
}

}  // namespace

MessageId CompareCarSets(const CarSet& a, const CarSet& b, CarSetDiff& out) {
    out = CarSetDiff{};
    CompareTeams(a, b, out.fields);
    for (int t = 0; t < kTeamCount; ++t) {
        out.pitBoxOrderA[t] = a.teams[t].pitBoxPosition;
        out.pitBoxOrderB[t] = b.teams[t].pitBoxPosition;
        if (out.pitBoxOrderA[t] != out.pitBoxOrderB[t]) out.pitBoxOrderDiffers = true;
    }
    // Both buffers serve every item in turn, so each load replaces the pixels of the item before.
    std::vector<std::uint8_t> x, y;
    for (const CarSetItem& item : CarSetItems()) {
        ItemDifference d;
        d.item = item.name;
        d.stateA = CarSetItemState(a, item);
        d.stateB = CarSetItemState(b, item);
        if (d.stateA != ImageSource::None && d.stateB != ImageSource::None) {
            // On this return `out` already holds the fields and the items compared so far, so it
            // is complete only when the result is kNoMessage.
            if (!LoadCarSetItem(a, item, x) || !LoadCarSetItem(b, item, y)) return MessageId(str::FailedToReadCarSet);
            d.compared = true;
            ComparePixels(x, y, CarSetItemForm(item), d);
        }
        // A change of state alone is enough to list an item, which is how an item with 0 differing
        // pixels gets into the list.
        if (d.stateA != d.stateB || d.pixels > 0) out.items.push_back(d);
    }
    return kNoMessage;
}

std::vector<std::string> DiffLines(const CarSetDiff& diff) {
    std::vector<std::string> lines;
    // Only texts are put in quotes, which gives lines such as teams[3].qualPower: 700 -> 710.
    auto shown = [](const FieldDifference& f, const std::string& v) { return f.text ? "\"" + v + "\"" : v; };
    for (const FieldDifference& f : diff.fields) {
        std::string name = f.where.empty() ? f.field : f.where + "." + f.field;
        // The information text is summed up by its two lengths instead of being quoted in full;
        // they count UTF-8 bytes, not characters.
        if (f.field == "infoText")
            lines.push_back(name + ": differs (" + std::to_string(f.a.size()) + " and " + std::to_string(f.b.size()) +
                            " bytes)");
        else
            lines.push_back(name + ": " + shown(f, f.a) + " -> " + shown(f, f.b));
    }
    if (diff.pitBoxOrderDiffers) {
        std::string a, b;
        // The positions are shown as stored, in team order; the report adds 1 to the same values.
        for (int t = 0; t < kTeamCount; ++t) {
            a += (t ? " " : "") + std::to_string(diff.pitBoxOrderA[t]);
            b += (t ? " " : "") + std::to_string(diff.pitBoxOrderB[t]);
        }
        lines.push_back("pitBoxOrder: " + a + " -> " + b);
    }
    for (const ItemDifference& d : diff.items) {
        std::string line = d.item + ": ";
        if (d.stateA != d.stateB) line += std::string(ImageSourceName(d.stateA)) + " -> " + ImageSourceName(d.stateB);
        else line += ImageSourceName(d.stateA);
        if (d.compared) {
            if (d.pixels == 0) {
                line += ", same pixels";
            } else {
                char r[96];
                // The exclusive right and bottom become inclusive here: left 5 and right 6 are
                // shown as "x 5-5".
                std::snprintf(r, sizeof r, ", %lld pixels differ in x %d-%d, y %d-%d", d.pixels, d.left, d.right - 1,
                              d.top, d.bottom - 1);
                line += r;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vk
