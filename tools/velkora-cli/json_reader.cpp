// The strict JSON reader of velkora-cli.
#include "json_reader.h"

#include <cstdio>

#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// Parses JSON by recursive descent over a string held in memory, one method for each kind of
// value, all moving a shared read position. Methods return 0 or a message id, and a failure goes
// straight up through the callers, with the position of the fault recorded where it was found.
// Reading from a file first bounds the size, then hands the bytes to the same parser. Values are
// built in place inside the caller's tree, so a failed parse can leave part of a tree there.
constexpr int kSyntax = str::JsonSyntax, kTooDeep = str::JsonTooDeep, kDuplicateKey = str::JsonDuplicateKey;

class Reader {
public:
    // Keeps a reference to the text, which must outlive the reader.
    explicit Reader(const std::string& text) : s_(text) {}

    int Document(JsonValue& out) {
        Blank();
        if (int e = Value(out, 0)) return e;
        Blank();
        // Anything but blanks after the first value is an error, so "1 2" fails at offset 2.
        return pos_ == s_.size() ? 0 : Fail(kSyntax);
    }
    long long errorOffset = 0;

private:
    int Fail(int id) {
        errorOffset = static_cast<long long>(pos_);
        return id;
    }
    bool AtEnd() const { return pos_ >= s_.size(); }
    // The end of the text reads as a zero byte, which matches no token, so callers can test a
    // character without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    void Blank() {
        while (!AtEnd() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }
    bool Literal(const char* word) {
        std::size_t n = std::char_traits<char>::length(word);
        // Near the end of the text compare takes fewer characters and finds them unequal, so "tru"
        // is refused. The position moves only on a match.
        if (s_.compare(pos_, n, word) != 0) return false;
        pos_ += n;
        return true;
    }

    int Value(JsonValue& out, int depth) {
        // The top value has depth 0, so a value at depth kJsonMaxDepth still passes and the next
        // level down fails. Every value counts towards the second limit, containers included, and
        // the check comes before any recursion.
        if (depth > kJsonMaxDepth || ++values_ > kJsonMaxValues) return Fail(kTooDeep);
        out.offset = static_cast<long long>(pos_);
        switch (Peek()) {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"':
            out.kind = JsonValue::String;
            return String(out.text);
        case 't':
        case 'f':
            out.kind = JsonValue::Bool;
            out.boolean = Peek() == 't';
            return Literal(out.boolean ? "true" : "false") ? 0 : Fail(kSyntax);
        case 'n':
            out.kind = JsonValue::Null;
            return Literal("null") ? 0 : Fail(kSyntax);
        default:
            // Whatever starts no other kind lands here, so a stray character or the end of the
            // text becomes a syntax error in Number.
            return Number(out);
        }
    }

    int Object(JsonValue& out, int depth) {
        out.kind = JsonValue::Object;
        ++pos_;
        Blank();
        if (Peek() == '}') {
            ++pos_;
            return 0;
        }
        for (;;) {
            Blank();
            // After a comma this also refuses a closing brace, which is how a trailing comma is
            // caught.
            if (Peek() != '"') return Fail(kSyntax);
            std::size_t keyAt = pos_;
            std::string key;
            if (int e = String(key)) return e;
            for (const auto& member : out.members)
                if (member.first == key) {
                    // Step back to the key's opening quotation mark, so that the error offset
                    // points at the repeated key and not behind it.
                    pos_ = keyAt;
                    return Fail(kDuplicateKey);
                }
            Blank();
            if (Peek() != ':') return Fail(kSyntax);
            ++pos_;
            Blank();
            out.members.emplace_back(key, JsonValue{});
            // The reference to the new member holds during the recursion, because nested values
            // grow their own vectors and never this one.
            if (int e = Value(out.members.back().second, depth + 1)) return e;
            Blank();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return 0;
            }
            return Fail(kSyntax);
        }
    }

    int Array(JsonValue& out, int depth) {
        out.kind = JsonValue::Array;
        ++pos_;
        Blank();
        if (Peek() == ']') {
            ++pos_;
            return 0;
        }
        for (;;) {
            Blank();
            out.items.emplace_back();
            // In "[1,]" the closing bracket arrives here as a value and is refused, so a trailing
            // comma fails.
            if (int e = Value(out.items.back(), depth + 1)) return e;
            Blank();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return 0;
            }
            return Fail(kSyntax);
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    int Number(JsonValue& out) {
        out.kind = JsonValue::Number;
        bool negative = Peek() == '-';
        if (negative) ++pos_;
        if (!Digit(Peek())) return Fail(kSyntax);
        long long magnitude = 0;
        if (Peek() == '0') {
            // A leading zero ends the whole part at once. In "01" the 1 is left over, and the
            // caller refuses it as neither comma nor closing mark.
            ++pos_;
        } else {
            while (Digit(Peek())) {
                // Digits are added only while the value is below the cap, so it stays under ten
                // times the cap and cannot overflow. Later digits are still consumed: sixteen
                // nines reach 9999999999999999, which is then cut to 1000000000000000.
                if (magnitude < kJsonNumberCap) magnitude = magnitude * 10 + (s_[pos_] - '0');
                ++pos_;
            }
        }
        if (magnitude > kJsonNumberCap) magnitude = kJsonNumberCap;
        out.whole = true;
        if (Peek() == '.') {
            ++pos_;
            if (!Digit(Peek())) return Fail(kSyntax);
            while (Digit(Peek())) ++pos_;
            // The fraction is checked but not kept: 2.75 leaves number 2 with whole false, so
            // callers must look at whole before using number.
            out.whole = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!Digit(Peek())) return Fail(kSyntax);
            while (Digit(Peek())) ++pos_;
            // The exponent is not applied either: 5e3 leaves number 5 and whole false.
            out.whole = false;
        }
        out.number = negative ? -magnitude : magnitude;
        return 0;
    }

    // Reads exactly four hexadecimal digits in either case. On a bad digit the position stays on
    // it, and that becomes the error offset.
    int Hex4(unsigned& code) {
        code = 0;
        for (int k = 0; k < 4; ++k) {
            char c = Peek();
            int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (v < 0) return Fail(kSyntax);
            code = code * 16 + static_cast<unsigned>(v);
            ++pos_;
        }
        return 0;
    }

    // Encodes one code point in one to four bytes: 0x20AC is below 0x10000 and becomes E2 82 AC.
    // The caller has already joined or refused surrogates.
    static void PutUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    int String(std::string& out) {
        ++pos_;  // the opening quotation mark
        for (;;) {
            if (AtEnd()) return Fail(kSyntax);
            unsigned char c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return 0;
            }
            // Control characters must be written as escapes, so a raw line break inside a string
            // is an error.
            if (c < 0x20) return Fail(kSyntax);
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            ++pos_;
            char e = Peek();
            ++pos_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (int err = Hex4(code)) return err;
                // A low surrogate may only follow a high one, so one standing first is refused.
                if (code >= 0xDC00 && code <= 0xDFFF) return Fail(kSyntax);
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (!Literal("\\u")) return Fail(kSyntax);
                    if (int err = Hex4(low)) return err;
                    if (low < 0xDC00 || low > 0xDFFF) return Fail(kSyntax);
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                PutUtf8(out, code);
                break;
            }
            default:
                // Go back to the character after the backslash, so that the error offset names it.
                // This also undoes the step past the end when the text stops at a backslash.
                --pos_;
                return Fail(kSyntax);
            }
        }
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    int values_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Member(const std::string& key) const {
    for (const auto& member : members)
        if (member.first == key) return &member.second;
    return nullptr;
}

int ParseJson(const std::string& text, JsonValue& out, long long& errorOffset) {
    Reader reader(text);
    // Clearing first keeps members of an earlier parse from showing up as duplicate keys.
    out = JsonValue{};
    int e = reader.Document(out);
    errorOffset = reader.errorOffset;
    return e;
}

int ReadJsonFile(const std::string& path, JsonValue& out, long long& errorOffset) {
    errorOffset = 0;
    // Binary mode keeps line ends as they are, so error offsets count the bytes of the file.
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return str::JsonFileSize;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
        // Reading stops with the first block that passes the limit, so at most one buffer more
        // than the limit is held. A file of exactly the limit is accepted.
        if (text.size() > static_cast<std::size_t>(kJsonMaxFileSize)) break;
    }
    // The error state has to be read before fclose, as the stream cannot be used afterwards.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || text.empty() || text.size() > static_cast<std::size_t>(kJsonMaxFileSize)) return str::JsonFileSize;
    return ParseJson(text, out, errorOffset);
}

}  // namespace vk::cli
