#pragma once

#include "project/TMaquina.h"

#include <filesystem>
#include <string>
#include <vector>

namespace talvora::gestor {

// The controls installed in a program folder, by the machine kind they drive ("TipoMaquina" of section
// CONTROL of each control's Control.ini: 1 mill, 2 lathe), each list in name order.
struct ControlesInstalados {
    std::vector<std::string> fresa, torno;

    // The list of the kind: the lathe's for a lathe, the mill's otherwise.
    const std::vector<std::string>& de(TipoMaquina clase) const { return clase == TipoMaquina::Torno ? torno : fresa; }
};

// Reads the "CONTROLS" folder of `carpetaPrograma` (its name and the Control.ini files found without regard
// to case); a missing folder gives empty lists.
ControlesInstalados LeerControlesInstalados(const std::filesystem::path& carpetaPrograma);

} // namespace talvora::gestor
