#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace talvora {

// The work origins handed to a calculator: G53 to G59 and a zero eighth entry, X Y Z each.
struct TablaOrigenes {
    std::array<float, 24> valores{};
    std::int32_t cuenta = 8;
};
// From the ORIGEN section of the project file; a missing or malformed origin is zero.
TablaOrigenes LeerTablaOrigenes(const std::filesystem::path& proyecto);

} // namespace talvora
