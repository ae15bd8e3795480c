#pragma once

#include <filesystem>
#include <string_view>

namespace talvora {

// The forms that keep a per-form copy of the project's configuration file, by the copy's number.
constexpr int FormularioMain = 1;
constexpr int FormularioEditor = 2;
constexpr int FormularioSimulador = 3;
constexpr int FormularioGestor = 4;
constexpr int FormularioImpGestor = 5;

// The copy number of form `nombre` ("FormMain" 1 ... "FormImpGestor" 5, without regard to case); 0 for a
// form without a copy.
int NumeroFormulario(std::string_view nombre);

// The per-form copy of the project's configuration file for form number `formulario`: P.cf1 to P.cf5, an
// existing copy's extension in any case.
std::filesystem::path CopiaConfiguracion(const std::filesystem::path& proyecto, int formulario);

// Makes the per-form copy for form number `formulario` the project's configuration for that form: the
// lines of P.cfg for the other forms are kept as they are, those for this form are replaced by the copy's
// lines. Nothing changes when there is no copy. Throws FileError.
void UnirCopiaConfiguracion(const std::filesystem::path& proyecto, int formulario);

// Deletes the per-form copies of the project's configuration file, P.cf1 to P.cf5 (extensions in any
// case). Every copy that can go is deleted; then a copy that could not be deleted raises
// NumberedError 100497 naming the file.
void BorrarCopiasConfiguracion(const std::filesystem::path& proyecto);

} // namespace talvora
