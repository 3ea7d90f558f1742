#include "support/whole_files.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "platform/write_faults.h"

namespace vk::test {

namespace fs = std::filesystem;

namespace {

FileStates* g_watching = nullptr;

// A file that cannot be opened gets the same fingerprint as one of 0 bytes.
std::pair<std::uint64_t, std::uint64_t> Fingerprint(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {bytes.size(), std::hash<std::string>{}(bytes)};
}

// ~vk, twelve characters of whatever kind, then .tmp: 3 + 12 + 4 = 19.
bool IsWriterTemp(const std::string& name) {
    return name.size() == 19 && name.compare(0, 3, "~vk") == 0 && name.compare(15, 4, ".tmp") == 0;
}

}  // namespace

void FileStates::Add(const std::string& nativePath) {
    std::string path = fs::path(nativePath).lexically_normal().string();
    auto print = Fingerprint(nativePath);
    states_[path].insert(print);
    if (!sealed_) first_.emplace(path, print);
}

void FileStates::AddAll(const std::string& root) {
    for (auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) Add(entry.path().string());
    sealed_ = true;
}

std::vector<std::string> FileStates::Changed(const std::string& root) const {
    std::vector<std::string> changed;
    std::set<std::string> seen;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string path = entry.path().lexically_normal().string();
        seen.insert(path);
        auto known = first_.find(path);
        if (known == first_.end()) changed.push_back(path + ": not there before");
        else if (known->second != Fingerprint(path)) changed.push_back(path + ": changed");
    }
    for (const auto& known : first_)
        if (!seen.count(known.first)) changed.push_back(known.first + ": gone");
    return changed;
}

void FileStates::Observe(const std::string& path) {
    if (g_watching) g_watching->Add(NativePath(path));
}

void FileStates::Watch() {
    // Set before the hook is installed and cleared after it is removed, so a call in between finds
    // an object.
    g_watching = this;
    WatchReplacements(&FileStates::Observe);
}

void FileStates::StopWatching() {
    WatchReplacements(nullptr);
    g_watching = nullptr;
}

std::vector<std::string> FileStates::Torn(const std::string& root) const {
    std::vector<std::string> torn;
    std::set<std::string> seen;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string path = entry.path().lexically_normal().string();
        seen.insert(path);
        if (IsWriterTemp(entry.path().filename().string())) {
            torn.push_back(path + ": temporary file left behind");
            continue;
        }
        auto known = states_.find(path);
        if (known == states_.end()) {
            torn.push_back(path + ": a file that never existed whole");
        } else if (!known->second.count(Fingerprint(path))) {
            torn.push_back(path + ": neither old nor new (" + std::to_string(fs::file_size(entry.path())) + " bytes)");
        }
    }
    return torn;
}

void CopyTree(const std::string& from, const std::string& to) {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(to, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(to, ec);
    // Hard links: every writer replaces a file instead of changing it, so
    // the source stays as it is. A writer that changed a file in place
    // would change the source too, and every later check would show it.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    // The error of the first attempt is swallowed; this call takes no error code, so its failure
    // throws.
    if (ec) fs::copy(from, to, fs::copy_options::recursive);
}

// Under AddressSanitizer every point costs tens of times more. That run is
// there for memory faults, which a quarter of the points reach as well, so
// it spreads fewer points over the same writes; the plain run tries them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSanitizerShare = 4;
#else
constexpr int kSanitizerShare = 1;
#endif

namespace {
int g_replacements = 0;
void CountReplacement(const std::string&) { ++g_replacements; }
}  // namespace

SweepResult SweepWriteFaults(const std::string& root, const std::function<void()>& reset,
                             const std::function<bool()>& operation, int maxPoints, Failure failure) {
    maxPoints = std::max(8, maxPoints / kSanitizerShare);
    SweepResult result;
    FileStates states;
    reset();
    states.AddAll(root);
    states.Watch();
    ArmWriteFaults(0);  // count only
    bool ok = operation();
    result.writes = CountedWrites();
    DisarmWriteFaults();
    states.StopWatching();
    if (!ok) {
        result.problems.push_back("the operation fails without faults");
        return result;
    }
    states.AddAll(root);

    std::vector<long> points;
    if (result.writes <= maxPoints) {
        for (long n = 1; n <= result.writes; ++n) points.push_back(n);
    } else {
        for (int k = 0; k < maxPoints; ++k) points.push_back(1 + k * (result.writes - 1) / (maxPoints - 1));
    }
    auto check = [&](const std::string& what, bool reported) {
        ++result.points;
        if (reported) ++result.reported;
        else result.problems.push_back(what + ": failure not reported");
        std::vector<std::string> torn = states.Torn(root);
        result.files = 0;
        for (auto& entry : fs::recursive_directory_iterator(root)) result.files += entry.is_regular_file();
        for (const std::string& t : torn) result.problems.push_back(what + ": " + t);
    };
    // A run that failed before its first replace must have left every file
    // as it was; one that failed in its replaces, each file whole.
    auto faulted = [&](const std::string& what, long failAt, std::int64_t diskFull) {
        reset();
        g_replacements = 0;
        WatchReplacements(&CountReplacement);
        ArmWriteFaults(failAt, diskFull);
        bool succeeded = operation();
        bool fired = WriteFaultFired();
        DisarmWriteFaults();
        WatchReplacements(nullptr);
        if (!fired && failAt == 0) return;  // the operation writes less than that
        check(what, fired && !succeeded);
        if (failure != Failure::AllOrNothing || succeeded) return;
        if (g_replacements > 0) {
            ++result.mixed;
            return;
        }
        std::vector<std::string> changed = states.Changed(root);
        if (changed.empty()) ++result.wholeOld;
        for (const std::string& c : changed) result.problems.push_back(what + ", before any replace: " + c);
    };
    // The final replaces are the last writes of an all-or-nothing run: its
    // only moments that may leave some files new, so each of the last few
    // is tried as well.
    if (failure == Failure::AllOrNothing)
        for (long n = std::max(1L, result.writes - 7); n <= result.writes; ++n)
            if (std::find(points.begin(), points.end(), n) == points.end()) points.push_back(n);
    for (long n : points) faulted("write " + std::to_string(n), n, -1);
    for (std::int64_t bytes : {std::int64_t{0}, std::int64_t{1000}, std::int64_t{100000}, std::int64_t{3000000}})
        faulted("disk full after " + std::to_string(bytes) + " bytes", 0, bytes);
    return result;
}

}  // namespace vk::test
