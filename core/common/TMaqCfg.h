#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// One machine of the workshop list "NetConfig.ini", with the defaults of a new record.
struct TMaqCfg {
    std::string IndexPuerto;     // the serial port's index in the set-up assistant's list
    std::string Host;            // the computer the machine hangs on; empty for a local machine
    std::string Maquina;         // the station name
    std::string Control;         // the control's folder under CONTROLS
    std::string Pred = "0";      // "1" for the default machine
    std::string Puerto = "COM1"; // serial settings ("*****" for a network machine)
    std::string Baudios = "9600";
    std::string Stop = "1";
    std::string Datos = "8";
    std::string Paridad = "Ninguno";
    std::string DNC = "1"; // "0" when the machine does not work in DNC mode
};

// The user's machine list (seeded from the program folder's copy), which the configurator writes and
// the manager reads.
std::filesystem::path FicheroNetConfig();

// The machines of a list as the manager reads it: one per line that is neither empty nor begins with
// "/"; items "key:value" separated by ";", keys without regard to case, unknown keys ignored; only the
// first machine marked default keeps the mark.
std::vector<TMaqCfg> LeerMaquinasGestor(std::string_view texto);

} // namespace talvora
