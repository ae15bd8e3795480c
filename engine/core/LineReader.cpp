#include "LineReader.h"

#include <cstring>

namespace talvora::engine {

LineReader::LineReader(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "rb"), &std::fclose), buffer_(size_t{1} << 20)
{
}

std::optional<std::string_view> LineReader::take(size_t end, size_t resume)
{
    std::string_view line(buffer_.data() + begin_, end - begin_);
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
        const char* data = buffer_.data();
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
        std::memmove(buffer_.data(), data + begin_, rest);
        begin_ = 0;
        filled_ = rest;
        const size_t got = std::fread(buffer_.data() + filled_, 1, buffer_.size() - filled_, file_.get());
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
