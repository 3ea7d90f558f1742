// A small JSON writer for velkora-cli: objects, arrays, numbers, booleans,
// null and properly escaped strings (given in UTF-8), written compactly.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vk::cli {

// Builds JSON text by appending to one string, with commas placed by the writer and not by its
// caller. A stack holds one flag for each open container, telling whether its next entry is the
// first; a second flag marks that a key has just been written. Begin and End calls must balance,
// and inside an object a key must come before its value, as neither is checked.
class JsonWriter {
public:
    std::string text;

    JsonWriter& BeginObject() { Value(); text += '{'; first_.push_back(true); return *this; }
    JsonWriter& EndObject() { text += '}'; first_.pop_back(); return *this; }
    JsonWriter& BeginArray() { Value(); text += '['; first_.push_back(true); return *this; }
    JsonWriter& EndArray() { text += ']'; first_.pop_back(); return *this; }
    // The name of the next member of an object.
    JsonWriter& Key(const std::string& name) {
        Separator();
        Quote(name);
        text += ':';
        afterKey_ = true;
        return *this;
    }
    JsonWriter& Int(long long v) { Value(); text += std::to_string(v); return *this; }
    JsonWriter& Bool(bool v) { Value(); text += v ? "true" : "false"; return *this; }
    JsonWriter& Null() { Value(); text += "null"; return *this; }
    JsonWriter& String(const std::string& utf8) { Value(); Quote(utf8); return *this; }

    static std::string Escaped(const std::string& utf8) {
        std::string out;
        // The unsigned type matters: as negative chars, UTF-8 bytes from 0x80 up would pass the
        // test below 0x20 and be escaped.
        for (unsigned char c : utf8) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        char u[8];
                        std::snprintf(u, sizeof u, "\\u%04x", c);
                        out += u;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
        }
        return out;
    }

private:
    void Separator() {
        // A top-level value has no container, so it gets no comma.
        if (first_.empty()) return;
        if (!first_.back()) text += ',';
        first_.back() = false;
    }
    void Value() {
        // The key has already placed the comma, so its value must not add one: keys a and b with 1
        // and 2 give {"a":1,"b":2}.
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        Separator();
    }
    void Quote(const std::string& s) {
        text += '"';
        text += Escaped(s);
        text += '"';
    }
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace vk::cli
