#pragma once

#include <filesystem>

namespace talvora {

// Deletes the per-form copies of the project's configuration file, P.cf1 to P.cf5 (extensions in any
// case). Every copy that can go is deleted; then a copy that could not be deleted raises
// NumberedError 100497 naming the file.
void BorrarCopiasConfiguracion(const std::filesystem::path& proyecto);

} // namespace talvora
