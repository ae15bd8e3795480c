/*
 * Holds the decision rules for the machine page: which controls the machine kind and entry mode
 * enable, the kind that a type code gives, whether a type change crosses kinds, which list
 * positions to select again, and short file names for messages. The modelo functions read and
 * write machine-model files through TMaquina. None of them keeps any state.
 */
#include "ReglasMaquina.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"
#include "project/TGeneral.h"

namespace talvora::gestor {

namespace fs = std::filesystem;

HabilitacionMaquina HabilitacionDe(TipoMaquina clase, int modoEntrada)
{
    const bool torno = clase == TipoMaquina::Torno;
    HabilitacionMaquina h;
    h.ejeY = !torno;
    h.programacion = torno;
    h.torreta = torno && modoEntrada == 0;
    h.carrusel = clase == TipoMaquina::Fresa && modoEntrada == 1;
    // In entry mode 0 only a mill may change it; in the other modes any kind but the lathe may,
    // Ninguna included.
    h.cambioY = modoEntrada == 0 ? clase == TipoMaquina::Fresa : !torno;
    h.listas = modoEntrada == 0;
    return h;
}

TipoMaquina ClaseDeCodigo(int codigo)
{
    switch (codigo) {
    case 1: return TipoMaquina::Fresa;
    case 2: return TipoMaquina::Torno;
    default: return TipoMaquina::Ninguna;
    }
}

bool CambioDeClase(TipoMaquina antes, TipoMaquina despues)
{
    // A change to or from Ninguna never asks for confirmation.
    return antes != despues && antes != TipoMaquina::Ninguna && despues != TipoMaquina::Ninguna;
}

int Reseleccion(int anterior, int cuenta)
{
    if (anterior < 0 || cuenta <= 0) return -1;
    // A previous position beyond the new list falls back to the first entry: anterior 4 with
    // cuenta 3 gives 0.
    return anterior < cuenta ? anterior : 0;
}

int TipoAlCargar(const std::vector<int>& codigos, int tipo, TipoMaquina clase)
{
    const int cuenta = static_cast<int>(codigos.size());
    if (tipo < 0 || tipo >= cuenta) return -1;
    // For example, codes {1, 2, 1}, tipo 1 and kind Fresa: code 2 is Torno, so the loop returns
    // position 0.
    if (clase == TipoMaquina::Ninguna || ClaseDeCodigo(codigos[static_cast<size_t>(tipo)]) == clase) return tipo;
    for (int i = 0; i < cuenta; ++i)
        if (ClaseDeCodigo(codigos[static_cast<size_t>(i)]) == clase) return i;
    // With no entry of that kind in the list, the position is kept as it is.
    return tipo;
}

std::string NombreCorto(const std::string& fichero)
{
    constexpr size_t kLargo = 25;
    const char separador = static_cast<char>(fs::path::preferred_separator);
    std::string nombre = fichero;
    // Leading folders are dropped one at a time. A 36-character name with three folders, the first
    // ten characters long, loses two folders and ends below 25 characters.
    while (nombre.size() > kLargo && nombre.find(separador) != std::string::npos)
        nombre.erase(0, nombre.find(separador) + 1);
    // The prefix is the first three characters of the full name, so the shortened result keeps
    // where the path began.
    return fichero.size() > kLargo ? fichero.substr(0, 3) + "..." + nombre : nombre;
}

namespace modelo {

void Leer(const fs::path& fichero, TMaquina& maquina)
{
    // Read first: an unreadable file leaves the machine as it was.
    TMaquina leida;
    // The read goes into a local machine, and the target is assigned only after the read has
    // returned.
    leida.Leer(fichero);
    leida.Maquina = fichero.string();
    maquina = leida;
}

void Guardar(const fs::path& fichero, ValoresMaquina valores)
{
    // A model starts from an empty machine section: only the page's values are in it.
    TMaquina maquina;
    // Reading an empty IniFile gives a machine that carries no keys from any earlier file.
    maquina.Leer(IniFile());
    TGeneral general;
    valores.modelo = fichero.string();
    Almacenar(valores, maquina, general);
    // The file is written as one section with CRLF line endings.
    std::string texto = "[MAQUINA]\r\n";
    for (const std::string& linea : maquina.Lineas()) texto += linea + "\r\n";
    writeFileAtomically(fichero, texto);
}

} // namespace modelo

} // namespace talvora::gestor
