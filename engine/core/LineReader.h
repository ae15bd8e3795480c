#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace talvora::engine {

// Reads a text file in large chunks and hands out its lines, without their "\n": streams of
// millions of lines read several times faster than through getline.
class LineReader {
public:
    static constexpr size_t kLongestLine = 65536;

    explicit LineReader(const std::filesystem::path& path);
    bool opened() const { return file_ != nullptr; }
    // The next line, valid until the next call; nullopt at the end, on a read error and on a line
    // longer than kLongestLine.
    std::optional<std::string_view> next();
    // Number of the line last handed out, from 1.
    long long lineNumber() const { return line_; }
    bool failed() const { return failed_; }
    bool tooLong() const { return tooLong_; }

private:
    std::optional<std::string_view> take(size_t end, size_t resume);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    static constexpr size_t kLargestChunk = size_t{1} << 20;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t begin_ = 0, filled_ = 0;
    long long line_ = 0;
    bool ended_ = false, failed_ = false, tooLong_ = false;
};

} // namespace talvora::engine
