#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvora {

// A file that cannot be read, created or written; names the file.
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& file, const std::string& what)
        : std::runtime_error(what + ": " + file.string()), file_(file)
    {
    }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// A stored text that arithmetic needs as a number but is not one; names the key and the value.
class ConversionError : public std::runtime_error {
public:
    ConversionError(const std::string& key, const std::string& value)
        : std::runtime_error("'" + value + "' is not a valid number for " + key), key_(key), value_(value)
    {
    }
    const std::string& key() const { return key_; }
    const std::string& value() const { return value_; }

private:
    std::string key_;
    std::string value_;
};

// A failure that the user sees as a numbered message of the language file, with an optional detail
// (a file name, a key) shown after it, or arguments that fill the message's "%s" in turn.
class NumberedError : public std::runtime_error {
public:
    explicit NumberedError(int number, const std::string& detail = {})
        : std::runtime_error("message " + std::to_string(number) + (detail.empty() ? "" : " " + detail)),
          number_(number), detail_(detail)
    {
    }
    NumberedError(int number, std::vector<std::string> arguments)
        : std::runtime_error("message " + std::to_string(number)), number_(number), arguments_(std::move(arguments))
    {
    }
    int number() const { return number_; }
    const std::string& detail() const { return detail_; }
    const std::vector<std::string>& arguments() const { return arguments_; }

private:
    int number_;
    std::string detail_;
    std::vector<std::string> arguments_;
};

} // namespace talvora
