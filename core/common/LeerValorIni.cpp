/*
 * Reads one key through IniFile and converts its text to the requested kind. The fallback is
 * returned whenever there is no key or the text does not convert. Dates and times are first split
 * into integer fields by numberedFields, and their ranges are checked afterwards.
 */
#include "LeerValorIni.h"

#include "IniFile.h"
#include "NumberFormat.h"
#include "TextHelpers.h"

#include <optional>

namespace talvora {

namespace {

std::optional<std::vector<int>> numberedFields(std::string text, char separator, size_t minFields, size_t maxFields)
{
    std::vector<int> fields;
    // The loop runs at least once, so an empty text parses one empty field and fails. Each
    // PartirEn call takes the next field off text.
    while (!text.empty() || fields.empty()) {
        const auto value = parseInteger(PartirEn(text, separator));
        if (!value) return std::nullopt;
        fields.push_back(*value);
    }
    if (fields.size() < minFields || fields.size() > maxFields) return std::nullopt;
    return fields;
}

std::optional<IniValue> convert(const std::string& text, IniKind kind)
{
    switch (kind) {
    case IniKind::Integer:
        if (auto value = parseInteger(text)) return IniValue(*value);
        return std::nullopt;
    case IniKind::Boolean:
        if (auto value = parseBoolean(text)) return IniValue(*value);
        return std::nullopt;
    case IniKind::Text: return IniValue(text);
    case IniKind::Date:
        // The fields are day, month, year, so "25/12/2024" gives IniDate{2024, 12, 25}. The day is
        // checked only against 1..31, and the year is not checked.
        if (auto f = numberedFields(text, '/', 3, 3);
            f && (*f)[1] >= 1 && (*f)[1] <= 12 && (*f)[0] >= 1 && (*f)[0] <= 31)
            return IniValue(IniDate{(*f)[2], (*f)[1], (*f)[0]});
        return std::nullopt;
    case IniKind::Time:
        // Hours must be 0..23 and minutes 0..59. Seconds are not range-checked and are 0 when the
        // text has two fields.
        if (auto f = numberedFields(text, ':', 2, 3); f && (*f)[0] >= 0 && (*f)[0] < 24 && (*f)[1] >= 0 && (*f)[1] < 60)
            return IniValue(IniTime{(*f)[0], (*f)[1], f->size() == 3 ? (*f)[2] : 0});
        return std::nullopt;
    case IniKind::Floating:
        if (auto value = parseNumber(text)) return IniValue(*value);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

IniValue LeerValorIni(const std::filesystem::path& file, std::string_view section, std::string_view key, IniKind kind,
                      const IniValue& fallback)
{
    // The whole file is loaded again on each call. The fallback may hold a different alternative
    // than `kind`.
    const auto text = IniFile::load(file).value(section, key);
    if (!text) return fallback;
    return convert(*text, kind).value_or(fallback);
}

} // namespace talvora
