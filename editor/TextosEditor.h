#pragma once

// The numbered texts of the program editor, in the program's language file.
namespace talvora::editor::texto {

constexpr int ReferenciaInexistente = 2013;   // renumbering: block %s, referenced on line %s, is missing
constexpr int ProgramaCambiadoFuera = 820300; // the program changed on disk since it was opened: save over it?

} // namespace talvora::editor::texto
