// Buffered byte streams over an open file or a block of memory. Every codec
// and format reader goes through these, so a read can never pass the end of
// its data: a short read reports what it delivered and sets failed().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace vk {

class InStream {
public:
    explicit InStream(std::FILE* file);                    // not owned
    InStream(const std::uint8_t* data, std::size_t size);  // not owned
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;

    // false at the end (and failed() is set)
    bool Byte(std::uint8_t& b) {
        if (file_ == nullptr) {
            if (pos_ < size_) { b = data_[pos_++]; return true; }
        } else if (pos_ < filled_) {
            b = buffer_[pos_++];
            return true;
        }
        return ByteSlow(b);
    }
    std::size_t Read(void* dst, std::size_t n);  // bytes delivered; short sets failed()
    // The next bytes in place, without copying: how many are there (0 only at
    // the end, which does not set failed()). Skip consumes up to that many.
    std::size_t Peek(const std::uint8_t*& data) {
        if (file_ == nullptr) {
            data = data_ + pos_;
            return size_ - pos_;
        }
        if (pos_ == filled_ && !Refill()) return 0;
        data = buffer_ + pos_;
        return filled_ - pos_;
    }
    void Skip(std::size_t n) { pos_ += n; }
    // Absolute; outside the data it fails, keeps the position and sets failed().
    bool Seek(std::int64_t offset);
    std::int64_t Tell() const;
    bool failed() const { return failed_; }

private:
    bool ByteSlow(std::uint8_t& b);
    bool Refill();
    std::FILE* file_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;     // position in data_ (memory) or in buffer_ (file)
    std::int64_t base_ = 0;   // file offset of buffer_[0]
    std::size_t filled_ = 0;  // valid bytes in buffer_
    bool failed_ = false;
    std::uint8_t buffer_[4096];
};

class OutStream {
public:
    explicit OutStream(std::FILE* file);              // not owned; Flush before closing
    explicit OutStream(std::vector<std::uint8_t>* memory);  // appends
    ~OutStream();  // flushes
    OutStream(const OutStream&) = delete;
    OutStream& operator=(const OutStream&) = delete;

    bool Byte(std::uint8_t b) {
        if (file_ != nullptr && filled_ < sizeof buffer_ && !failed_) {
            buffer_[filled_++] = b;
            return true;
        }
        return ByteSlow(b);
    }
    std::size_t Write(const void* src, std::size_t n);  // bytes accepted
    bool Flush();
    bool failed() const { return failed_; }

private:
    bool ByteSlow(std::uint8_t b);
    std::FILE* file_ = nullptr;
    std::vector<std::uint8_t>* memory_ = nullptr;
    std::size_t filled_ = 0;
    bool failed_ = false;
    std::uint8_t buffer_[4096];
};

}  // namespace vk
