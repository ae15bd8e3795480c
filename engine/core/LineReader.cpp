#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace talvora::engine {

LineReader::LineReader(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "rb"), &std::fclose)
{
    // Room for the whole of a small file (a stream of a few moves should not pay for a megabyte),
    // and always for the longest line; left unfilled, since every byte is read before it is used.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    capacity_ = std::clamp<size_t>(ec ? kLargestChunk : size + 1, kLongestLine + 1, kLargestChunk);
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

std::optional<std::string_view> LineReader::take(size_t end, size_t resume)
{
    std::string_view line(buffer_.get() + begin_, end - begin_);
    begin_ = resume;
    ++line_;
    if (line.size() > kLongestLine) {
        tooLong_ = true;
        return std::nullopt;
    }
    return line;
}

std::optional<std::string_view> LineReader::next()
{
    if (!file_ || failed_ || tooLong_) return std::nullopt;
    while (true) {
        const char* data = buffer_.get();
        if (const void* newline = std::memchr(data + begin_, '\n', filled_ - begin_)) {
            const size_t end = static_cast<size_t>(static_cast<const char*>(newline) - data);
            return take(end, end + 1);
        }
        if (ended_) return begin_ < filled_ ? take(filled_, filled_) : std::nullopt;
        // Keep the unfinished line at the front and read behind it.
        const size_t rest = filled_ - begin_;
        if (rest > kLongestLine) {
            ++line_;
            tooLong_ = true;
            return std::nullopt;
        }
        std::memmove(buffer_.get(), data + begin_, rest);
        begin_ = 0;
        filled_ = rest;
        const size_t got = std::fread(buffer_.get() + filled_, 1, capacity_ - filled_, file_.get());
        filled_ += got;
        if (got == 0) {
            ended_ = true;
            if (std::ferror(file_.get())) {
                failed_ = true;
                return std::nullopt;
            }
        }
    }
}

} // namespace talvora::engine
