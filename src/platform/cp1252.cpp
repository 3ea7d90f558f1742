// Windows-1252, the program's text and path form, to and from UTF-8, the
// form of the other systems' file names and terminals.
#include "platform/cp1252.h"

#include <cstdio>

namespace vk {

namespace {

// Windows-1252 code points 0x80-0x9F; 0 marks the five unassigned bytes.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        unsigned cp = c;
        if (c >= 0x80 && c < 0xA0) cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c;
        AppendUtf8(out, cp);
    }
    return out;
}

namespace {

// One character of UTF-8 at `i`: its code point and length; false for a
// byte that starts no well-formed character (overlong forms, surrogates and
// code points above U+10FFFF included).
bool NextUtf8(const std::string& text, std::size_t i, unsigned& cp, std::size_t& n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) { cp = c; n = 1; return true; }
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
    else return false;
    if (i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (d & 0x3F);
    }
    static const unsigned kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kSmallest[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// The Windows-1252 byte of a code point; false when it has none.
bool Cp1252Byte(unsigned cp, char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] && kCp1252High[k] == cp) {
            byte = static_cast<char>(0x80 + k);
            return true;
        }
    return false;
}

}  // namespace

std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned cp;
        std::size_t n;
        if (!NextUtf8(text, i, cp, n)) {
            out += '?';
            ++i;
            continue;
        }
        i += n;
        char byte;
        out += Cp1252Byte(cp, byte) ? byte : '?';
    }
    return out;
}

bool Utf8ToCp1252Exact(const std::string& text, std::string& out) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned cp;
        std::size_t n;
        char byte;
        if (!NextUtf8(text, i, cp, n) || !Cp1252Byte(cp, byte)) return false;
        result += byte;
        i += n;
    }
    out.swap(result);
    return true;
}

std::string ShownUtf8(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned cp;
        std::size_t n;
        if (NextUtf8(text, i, cp, n)) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i++]));
        out += hex;
    }
    return out;
}

}  // namespace vk
