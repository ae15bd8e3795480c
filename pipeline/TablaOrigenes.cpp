/*
 * Reads keys G53 to G59 of the ORIGEN section into slots i*3 to i*3+2, one comma-separated field
 * per axis. A missing key, a missing field or a field that does not parse leaves zero, and slots
 * 21 to 23 are never written.
 */
#include "TablaOrigenes.h"

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora {

TablaOrigenes LeerTablaOrigenes(const std::filesystem::path& proyecto)
{
    TablaOrigenes table;
    const IniFile ini = IniFile::load(proyecto);
    for (int i = 0; i < 7; ++i) {
        std::string value = ini.readString("ORIGEN", "G5" + std::to_string(3 + i), "");
        for (int axis = 0; axis < 3 && !value.empty(); ++axis) {
            const std::optional<double> number = parseNumber(PartirEn(value, ','));
            table.valores[static_cast<size_t>(i * 3 + axis)] = number ? static_cast<float>(*number) : 0.0f;
        }
    }
    return table;
}

} // namespace talvora
