#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace talvora {

enum class IniKind { Integer = 0, Boolean = 1, Text = 2, Date = 3, Time = 4, Floating = 5 };
struct IniDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const IniDate&) const = default;
};
struct IniTime {
    int hour = 0, minute = 0, second = 0;
    bool operator==(const IniTime&) const = default;
};
using IniValue = std::variant<int, bool, std::string, IniDate, IniTime, double>;

// One typed read of an INI file: the key's value as `kind`, or `fallback` when the file, the key or a
// value of that kind is missing. Dates are "dd/mm/yyyy", times "hh:mm:ss" (seconds optional).
IniValue LeerValorIni(const std::filesystem::path& file, std::string_view section, std::string_view key, IniKind kind,
                      const IniValue& fallback);

} // namespace talvora
