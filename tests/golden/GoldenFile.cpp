/*
 * GoldenFile checks a test's output against a stored file, or overwrites that file when
 * TALVORA_UPDATE_GOLDEN is set to anything other than empty or "0". Before either step, filtered
 * applies the filters in the order they were added, each one working on the result of the ones
 * before. When the texts differ, both are split into lines that keep their line ends. The report
 * then shows the first unequal line from each side, with up to two neighbours before and after it
 * and control characters escaped.
 */
#include "GoldenFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace talvora::test {

namespace {

// How many lines describeSide shows on each side of the differing one.
constexpr int kContextLines = 2;

// Each piece keeps its '\n' and any '\r' before it, so "a\r\nb" gives "a\r\n" and "b", and a lost
// '\r' alone makes two lines unequal. An empty text gives no lines. For a last piece without '\n',
// end is set to the final index so that substr still takes it whole.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        result.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return result;
}

// A line as it is, line end and control characters made visible.
std::string visible(const std::string& line)
{
    std::string out;
    for (unsigned char c : line) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20) {
            // The high and low four bits each pick one hex digit, so byte 0x1b prints as \x1b.
            static const char* digits = "0123456789abcdef";
            out += std::string("\\x") + digits[c >> 4] + digits[c & 15];
        } else
            out += static_cast<char>(c);
    }
    return out;
}

void describeSide(std::ostream& out, const char* name, const std::vector<std::string>& side, size_t differing)
{
    out << name << ":\n";
    // The comparison comes first so the unsigned subtraction cannot wrap: differing 1 gives from
    // 0, and differing 3 gives from 1.
    const size_t from = differing > kContextLines ? differing - kContextLines : 0;
    const size_t to = std::min(side.size(), differing + kContextLines + 1);
    for (size_t i = from; i < to; ++i)
        out << (i == differing ? "  > " : "    ") << i + 1 << ": " << visible(side[i]) << "\n";
    // When this side ran out before the differing index, the missing line is marked "(end of
    // file)". For example, six stored lines against two produced give differing 2, and the
    // produced side prints "> 3: (end of file)".
    if (differing >= side.size()) out << "  > " << differing + 1 << ": (end of file)\n";
}

} // namespace

GoldenFile::GoldenFile(fs::path stored) : stored_(std::move(stored)) {}

GoldenFile& GoldenFile::replacing(const std::string& text, const std::string& placeholder)
{
    // A Filter holds either literal text or a regex, and isPattern chooses which of the two
    // filtered uses.
    filters_.push_back({text, {}, false, placeholder});
    return *this;
}

GoldenFile& GoldenFile::replacingPattern(const std::string& pattern, const std::string& placeholder)
{
    filters_.push_back({{}, std::regex(pattern), true, placeholder});
    return *this;
}

bool GoldenFile::updating()
{
    const char* value = std::getenv("TALVORA_UPDATE_GOLDEN");
    // Unset, empty or "0" all mean compare. Any other value means overwrite.
    return value && *value && std::string(value) != "0";
}

std::string GoldenFile::filtered(std::string output) const
{
    for (const Filter& filter : filters_) {
        if (filter.isPattern) {
            output = std::regex_replace(output, filter.pattern, filter.placeholder);
            continue;
        }
        // An empty search text is skipped, because find would match it at every position.
        if (filter.text.empty()) continue;
        // The search resumes after the inserted placeholder, so a placeholder that contains the
        // text is not replaced again.
        for (size_t at = output.find(filter.text); at != std::string::npos;
             at = output.find(filter.text, at + filter.placeholder.size()))
            output.replace(at, filter.text.size(), filter.placeholder);
    }
    return output;
}

::testing::AssertionResult GoldenFile::matches(const std::string& output) const
{
    const std::string produced = filtered(output);
    if (updating()) {
        // In update mode the filtered output is written, never compared, and missing parent
        // folders are created first. Binary mode keeps every "\r\n" byte as produced.
        fs::create_directories(stored_.parent_path());
        std::ofstream file(stored_, std::ios::binary | std::ios::trunc);
        if (!(file << produced) || !file.flush())
            return ::testing::AssertionFailure() << "cannot write the golden file " << stored_.string();
        return ::testing::AssertionSuccess() << "golden file " << stored_.string() << " updated";
    }
    std::ifstream file(stored_, std::ios::binary);
    // A missing stored file fails and names the variable that would create it.
    if (!file)
        return ::testing::AssertionFailure()
               << "no golden file " << stored_.string() << "; run with TALVORA_UPDATE_GOLDEN=1 to write it";
    std::ostringstream content;
    content << file.rdbuf();
    const std::string expected = content.str();
    if (produced == expected) return ::testing::AssertionSuccess();

    const std::vector<std::string> want = lines(expected), got = lines(produced);
    size_t differing = 0;
    while (differing < want.size() && differing < got.size() && want[differing] == got[differing]) ++differing;
    std::ostringstream message;
    message << "output differs from the golden file " << stored_.string() << " at line " << differing + 1 << " ("
            << expected.size() << " bytes stored, " << produced.size()
            << " produced; TALVORA_UPDATE_GOLDEN=1 accepts the output)\n";
    describeSide(message, "stored", want, differing);
    describeSide(message, "produced", got, differing);
    return ::testing::AssertionFailure() << message.str();
}

} // namespace talvora::test
