// Builds car set files for the tests from the byte layout alone, without the
// program's writer: little-endian values, counted strings, the section table
// and a checksum computed by a second, plain loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk::test {

class Bytes {
public:
    std::vector<std::uint8_t> b;
    std::size_t size() const { return b.size(); }
    Bytes& U8(int v) { b.push_back(static_cast<std::uint8_t>(v)); return *this; }
    Bytes& I16(int v) { U8(v & 0xFF); return U8((v >> 8) & 0xFF); }
    Bytes& U32(std::uint32_t v) { for (int i = 0; i < 4; ++i) U8(static_cast<int>((v >> (8 * i)) & 0xFF)); return *this; }
    Bytes& Str(const std::string& s) {  // counted string
        U8(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Raw(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
    Bytes& Append(const Bytes& other) { b.insert(b.end(), other.b.begin(), other.b.end()); return *this; }
    Bytes& Zeros(std::size_t n) { b.insert(b.end(), n, 0); return *this; }
    void PutU32At(std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i)); }
};

// Header: magic, version, sub-version, zeros to 200 bytes.
inline Bytes Header(int version, int subVersion, const std::string& magic = "Velkora") {
    Bytes h;
    h.Raw(magic).I16(version).U8(subVersion);
    h.Zeros(200 - h.size());
    return h;
}

// Sets a table entry (count, offset) of a file under construction.
inline void SetEntry(Bytes& file, int entry, int count, std::uint32_t offset) {
    file.b[entry] = static_cast<std::uint8_t>(count);
    file.PutU32At(entry + 1, offset);
}

// The trailer, computed byte by byte over the two ranges.
inline void AppendTrailer(Bytes& file) {
    const std::size_t body = file.size();
    const std::size_t n = body < 32768 ? body : 32768;
    std::uint32_t sum = 0, rot = 0;
    auto step = [&](std::uint8_t x) {
        sum = (sum + x) & 0xFFFF;
        rot = (((rot << 3) | (rot >> 13)) + x) & 0xFFFF;
    };
    for (std::size_t i = body - n; i < body; ++i) step(file.b[i]);
    std::uint32_t s1 = sum, r1 = rot;
    for (std::size_t i = 0; i < n; ++i) step(file.b[i]);
    file.I16(static_cast<int>(s1)).I16(static_cast<int>(r1)).I16(static_cast<int>(sum)).I16(static_cast<int>(rot));
}

// What a test may vary in the team data of the default car set.
struct TeamDataFields {
    std::string teamName0 = "Team Name";
    std::string englishLevels = "Velkora Levels";
    int pitCrewColour4 = 1;
    int pitCrewColour10 = 1;
    int numberFlag0 = 0;  // row 13 flag of team 0 (its 30 values are 1..30)
};

// Rows 1-12, and for version 110 rows 13 and 14 (the last three strings only
// from sub-version 3), of the default car set.
inline Bytes DefaultTeamData(int version, int subVersion, const TeamDataFields& f = {}) {
    Bytes d;
    for (int t = 0; t < 11; ++t) d.Str(t == 0 ? f.teamName0 : "Team Name").Str("Engine");  // row 1
    for (int t = 0; t < 11; ++t) d.I16(770).I16(760);                                      // row 2
    for (int t = 0; t < 11; ++t) d.I16(4000);                                               // row 3
    for (int t = 0; t < 11; ++t) d.U8(0);                                                   // row 4 tyre type
    for (int t = 0; t < 22; ++t) d.Str("Drivers Name");                                     // row 5
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        d.U8(n);                                                                            // row 6
    for (int t = 0; t < 22; ++t) d.U8(0);                                                   // row 7 selected
    for (int t = 0; t < 22; ++t) d.I16(16100).I16(16000);                                  // row 8
    for (int t = 0; t < 22; ++t) d.I16(128).I16(192);                                      // row 9
    for (int t = 0; t < 11; ++t) {                                                          // row 10
        d.U8(3).U8(14).U8(24).U8(48);
        for (int i = 4; i < 16; ++i) d.U8(i == 4 ? f.pitCrewColour4 : i == 10 ? f.pitCrewColour10 : 1);
    }
    for (int t = 0; t < 11; ++t) d.U8(t);                                                   // row 11
    d.Str("Tyre 1").Str("Tyre 2");                                                          // row 12
    if (version < 110) return d;
    for (int t = 0; t < 11; ++t) {                                                          // row 13
        int flag = t == 0 ? f.numberFlag0 : 0;
        d.U8(flag);
        if (flag)
            for (int v = 1; v <= 30; ++v) d.I16(v);
    }
    for (int p : {10, 6, 4, 3, 2, 1}) d.U8(p);                                              // row 14
    d.Zeros(16);
    d.Str(f.englishLevels).Str("Niveaux Velkora").Str("Livelli del Velkora")
        .Str("Leistungsstufen von Velkora").Str("Niveles de Velkora");
    d.U8(1).U8(1);
    if (subVersion >= 3) d.Str("Velkora Levels").Str("Poziomy z Velkora").Str("N\xEDveis de Velkora");
    return d;
}

// A whole file: header, team data at 200, optional text, trailer.
inline Bytes CarSetFileBytes(int version, int subVersion, const TeamDataFields& f = {},
                             const std::string* text = nullptr) {
    Bytes file = Header(version, subVersion);
    SetEntry(file, 20, 1, 200);
    file.Append(DefaultTeamData(version, subVersion, f));
    if (text) {
        SetEntry(file, 45, 1, static_cast<std::uint32_t>(file.size()));
        file.U8(1).U32(static_cast<std::uint32_t>(text->size())).Raw(*text);
    }
    AppendTrailer(file);
    return file;
}

}  // namespace vk::test
