// The strict JSON reader of velkora-cli: the library's parser drives a
// handler of ours that builds the document and enforces the bounds and the
// one-key-once rule the library leaves to its users.
#include "json_reader.h"

#include <cstdio>
#include <iterator>
#include <set>
#include <vector>

#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// Walks the text for the parser and remembers how far it has read, so the
// handler can tell where in the file it is.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char** furthest = nullptr;

    reference operator*() const {
        if (at + 1 > *furthest) *furthest = at + 1;
        return *at;
    }
    CountingIterator& operator++() {
        ++at;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++at;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return at == o.at; }
    bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

class Builder final : public nlohmann::json_sax<Json> {
public:
    Builder(const std::string& text, const char** furthest) : text_(text), furthest_(furthest) {}

    Json root;
    JsonFault fault;

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(Capped(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        return Put(v > static_cast<number_unsigned_t>(kJsonNumberCap) ? kJsonNumberCap : static_cast<long long>(v));
    }
    bool number_float(number_float_t v, const string_t& written) override {
        // A whole number too large for 64 bits still counts as whole.
        if (written.find_first_of(".eE") == string_t::npos) return Put(written[0] == '-' ? -kJsonNumberCap : kJsonNumberCap);
        return Put(v);
    }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return Fail(str::JsonSyntax, Read()); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Level& level = open_.back();
        if (!level.keys.insert(name).second) return Fail(str::JsonDuplicateKey, KeyStart());
        level.key = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        // The library counts the bytes it has read, the offending one among them.
        long long at = position > 0 ? static_cast<long long>(position) - 1 : 0;
        if (at > static_cast<long long>(text_.size())) at = static_cast<long long>(text_.size());
        return Fail(str::JsonSyntax, at);
    }

private:
    struct Level {
        Json* container;
        std::set<std::string> keys;
        std::string key;
    };

    static long long Capped(long long v) { return v > kJsonNumberCap ? kJsonNumberCap : v < -kJsonNumberCap ? -kJsonNumberCap : v; }

    long long Read() const { return static_cast<long long>(*furthest_ - text_.data()); }

    // The opening quotation mark of the key just read: the last byte read
    // is its closing one, and inside a string a quotation mark only stands
    // behind an odd number of backslashes.
    long long KeyStart() const {
        long long i = Read() - 2;
        for (; i >= 0; --i) {
            if (text_[static_cast<std::size_t>(i)] != '"') continue;
            long long slashes = 0;
            while (i - 1 - slashes >= 0 && text_[static_cast<std::size_t>(i - 1 - slashes)] == '\\') ++slashes;
            if (slashes % 2 == 0) break;
        }
        return i < 0 ? 0 : i;
    }

    bool Fail(int message, long long at) {
        if (!fault.failed()) fault = {MessageId(message), at};
        return false;
    }

    // Counts the value and checks how deep it stands; the place of a fault
    // is where the value begins (for a scalar: the last byte read of it).
    bool Admit() {
        if (static_cast<int>(open_.size()) > kJsonMaxDepth) return Fail(str::JsonTooDeep, Read() - 1);
        if (++values_ > kJsonMaxValues) return Fail(str::JsonTooManyValues, Read() - 1);
        return true;
    }

    Json* Place(Json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& container = *open_.back().container;
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[open_.back().key];
        slot = std::move(value);
        return &slot;
    }

    bool Put(Json value) {
        if (!Admit()) return false;
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (!Admit()) return false;
        open_.push_back({Place(std::move(container)), {}, {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    const std::string& text_;
    const char** furthest_;
    std::vector<Level> open_;
    int values_ = 0;
};

}  // namespace

JsonFault ParseJson(const std::string& text, Json& out) {
    const char* furthest = text.data();
    Builder builder(text, &furthest);
    CountingIterator first{text.data(), &furthest};
    CountingIterator last{text.data() + text.size(), &furthest};
    bool parsed = Json::sax_parse(first, last, &builder, nlohmann::detail::input_format_t::json, true);
    if (!parsed && !builder.fault.failed()) builder.fault = {MessageId(str::JsonSyntax), static_cast<long long>(furthest - text.data())};
    out = builder.fault.failed() ? Json() : std::move(builder.root);
    return builder.fault;
}

JsonFault ReadJsonFile(const std::string& path, Json& out) {
    out = Json();
    const JsonFault tooLarge{MessageId(str::JsonFileSize), 0};
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return tooLarge;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
        if (text.size() > static_cast<std::size_t>(kJsonMaxFileSize)) break;
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || text.empty() || text.size() > static_cast<std::size_t>(kJsonMaxFileSize)) return tooLarge;
    return ParseJson(text, out);
}

std::string JsonFaultText(const JsonFault& fault) {
    char reason[256];
    const int id = fault.message.id;
    if (id == str::JsonFileSize)
        std::snprintf(reason, sizeof reason, StringText(id), kJsonMaxFileSize);
    else if (id == str::JsonTooDeep)
        std::snprintf(reason, sizeof reason, StringText(id), kJsonMaxDepth, fault.offset);
    else if (id == str::JsonTooManyValues)
        std::snprintf(reason, sizeof reason, StringText(id), kJsonMaxValues, fault.offset);
    else
        std::snprintf(reason, sizeof reason, StringText(id), fault.offset);
    return reason;
}

std::string ShownJsonText(const std::string& utf8) {
    std::string dumped = Json(utf8).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    return dumped.substr(1, dumped.size() - 2);  // without the quotation marks
}

}  // namespace vk::cli
