#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace talvora::test {

// A reviewed file that a test's output must match byte for byte. What varies from run to run (the
// scratch folder, today's date) is replaced by a placeholder before comparing, and the stored file holds
// the placeholder. With TALVORA_UPDATE_GOLDEN=1 in the environment the output is written over the stored
// file instead of compared, to accept a deliberate change.
class GoldenFile {
public:
    explicit GoldenFile(std::filesystem::path stored);

    // Every occurrence of `text` becomes `placeholder`.
    GoldenFile& replacing(const std::string& text, const std::string& placeholder);
    // Every match of the regular expression `pattern` becomes `placeholder`.
    GoldenFile& replacingPattern(const std::string& pattern, const std::string& placeholder);

    // Success when the filtered output equals the stored file; otherwise the first line that differs,
    // with its neighbours, on both sides.
    ::testing::AssertionResult matches(const std::string& output) const;

    static bool updating();

private:
    struct Filter {
        std::string text;
        std::regex pattern;
        bool isPattern;
        std::string placeholder;
    };
    std::string filtered(std::string output) const;

    std::filesystem::path stored_;
    std::vector<Filter> filters_;
};

} // namespace talvora::test
