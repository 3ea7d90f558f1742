// Buffered byte streams over an open file or a block of memory. A file
// stream reads ahead into its own buffer, so the FILE position runs ahead
// of Tell(); callers that mix direct file access must Seek first.
#include "imaging/stream.h"

#include <algorithm>
#include <cstring>

namespace vk {

// --- InStream ------------------------------------------------------------

InStream::InStream(std::FILE* file) : file_(file) {
    // A null file marks the stream failed at once. With file_ null, later calls take the memory
    // paths over size_ 0, so reads deliver nothing.
    if (file_ == nullptr) {
        failed_ = true;
        return;
    }
    // Reading may begin in the middle of a file, so base_ starts at the FILE's current offset and
    // Tell reports file offsets, not a count from zero. If ftell fails, offsets count from 0.
    long at = std::ftell(file_);
    base_ = at < 0 ? 0 : at;
}

InStream::InStream(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(data == nullptr ? 0 : size) {}

// The callers come here with the buffer used up, because whatever is left in it is dropped. The
// invariant is that base_ + filled_ equals the FILE position: with base_ 0 and 4096 bytes
// consumed, base_ becomes 4096 before the next fread. At the end filled_ becomes 0, so repeated
// calls leave base_ where it is.
bool InStream::Refill() {
    if (file_ == nullptr) return false;
    base_ += static_cast<std::int64_t>(filled_);
    pos_ = 0;
    filled_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    return filled_ > 0;
}

bool InStream::ByteSlow(std::uint8_t& b) {
    if (file_ != nullptr && Refill()) {
        b = buffer_[pos_++];
        return true;
    }
    failed_ = true;
    return false;
}

std::size_t InStream::Read(void* dst, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(dst);
    if (file_ == nullptr) {
        std::size_t take = std::min(n, size_ - pos_);
        // A stream over null data has size_ 0, so take is 0 and memcpy never sees the null
        // pointer.
        if (take > 0) std::memcpy(out, data_ + pos_, take);
        pos_ += take;
        if (take < n) failed_ = true;
        return take;
    }
    std::size_t done = 0;
    while (done < n) {
        if (pos_ == filled_) {
            // Large remainders go straight to the caller's memory.
            if (n - done >= sizeof buffer_) {
                // With an empty buffer and 100 bytes in it before, a 10000-byte read copies those
                // 100 and has 9900 left, which goes direct. base_ first passes the old buffer,
                // then the bytes just read, and filled_ is 0, so Tell stays right. fread returns
                // short just at the end or on an error, hence no further loop.
                base_ += static_cast<std::int64_t>(filled_);
                pos_ = filled_ = 0;
                std::size_t got = std::fread(out + done, 1, n - done, file_);
                base_ += static_cast<std::int64_t>(got);
                done += got;
                break;
            }
            if (!Refill()) break;
        }
        std::size_t take = std::min(n - done, filled_ - pos_);
        std::memcpy(out + done, buffer_ + pos_, take);
        pos_ += take;
        done += take;
    }
    if (done < n) failed_ = true;
    return done;
}

bool InStream::Seek(std::int64_t offset) {
    if (offset < 0) {
        failed_ = true;
        return false;
    }
    if (file_ == nullptr) {
        if (static_cast<std::uint64_t>(offset) > size_) {
            failed_ = true;
            return false;
        }
        pos_ = static_cast<std::size_t>(offset);
        return true;
    }
    // The upper bound is inclusive: an offset equal to base_ + filled_ leaves pos_ == filled_, and
    // the next read refills from there. With base_ 4096 and filled_ 100, offsets 4096 to 4196 are
    // served here without fseek.
    if (offset >= base_ && offset <= base_ + static_cast<std::int64_t>(filled_)) {
        pos_ = static_cast<std::size_t>(offset - base_);
        return true;
    }
    // Outside the buffer: the file's length decides whether the place exists.
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        failed_ = true;
        return false;
    }
    long end = std::ftell(file_);
    // Measuring the length moved the FILE to its end. For an offset past the end, or a failed
    // ftell, it goes back to where the buffer ended, so the buffered bytes and later refills still
    // fit together.
    std::int64_t resume = base_ + static_cast<std::int64_t>(filled_);
    std::int64_t target = (end >= 0 && offset <= end) ? offset : resume;
    if (std::fseek(file_, static_cast<long>(target), SEEK_SET) != 0) {
        failed_ = true;
        return false;
    }
    if (target != offset) {
        failed_ = true;
        return false;
    }
    // The old buffer belongs to another place; emptying it makes the next read refill at offset.
    base_ = offset;
    pos_ = filled_ = 0;
    return true;
}

std::int64_t InStream::Tell() const {
    if (file_ == nullptr) return static_cast<std::int64_t>(pos_);
    return base_ + static_cast<std::int64_t>(pos_);
}

// --- OutStream -----------------------------------------------------------

OutStream::OutStream(std::FILE* file) : file_(file) {
    if (file_ == nullptr) failed_ = true;
}

OutStream::OutStream(std::vector<std::uint8_t>* memory) : memory_(memory) {
    if (memory_ == nullptr) failed_ = true;
}

// A failure here reaches nobody, so a caller who must know calls Flush first. The FILE must still
// be open at this point.
OutStream::~OutStream() { Flush(); }

// Memory streams pass through here for each byte, since the inline path needs a file. A file
// stream arrives with a full buffer, and a successful Flush leaves filled_ at 0, making room for
// b.
bool OutStream::ByteSlow(std::uint8_t b) {
    if (failed_) return false;
    if (memory_ != nullptr) {
        memory_->push_back(b);
        return true;
    }
    if (!Flush()) return false;
    buffer_[filled_++] = b;
    return true;
}

std::size_t OutStream::Write(const void* src, std::size_t n) {
    if (failed_) return 0;
    const auto* in = static_cast<const std::uint8_t*>(src);
    if (memory_ != nullptr) {
        memory_->insert(memory_->end(), in, in + n);
        return n;
    }
    if (n <= sizeof buffer_ - filled_) {
        std::memcpy(buffer_ + filled_, in, n);
        filled_ += n;
        return n;
    }
    // Buffered bytes must go out before the new block, or the file would hold them in the wrong
    // order. A block of 4096 bytes or more then skips the buffer.
    if (!Flush()) return 0;
    if (n < sizeof buffer_) {
        std::memcpy(buffer_, in, n);
        filled_ = n;
        return n;
    }
    std::size_t put = std::fwrite(in, 1, n, file_);
    if (put < n) failed_ = true;
    return put;
}

bool OutStream::Flush() {
    if (failed_) return false;
    if (file_ == nullptr) return true;
    if (filled_ > 0) {
        std::size_t put = std::fwrite(buffer_, 1, filled_, file_);
        if (put < filled_) {
            // The bytes that did go out are lost to the caller's count anyway;
            // the stream stays failed so every later write reports it.
            failed_ = true;
            filled_ = 0;
            return false;
        }
        filled_ = 0;
    }
    // This runs even with an empty buffer, because Write's direct fwrite may have left bytes in
    // the C library's own buffer.
    if (std::fflush(file_) != 0) {
        failed_ = true;
        return false;
    }
    return true;
}

}  // namespace vk
