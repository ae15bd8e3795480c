// A small stand-in for the manager library: ShowGestor copies the hand-over file as it finds it to
// "GestorVisto.ini" beside it and, when TALVORA_PRUEBA_GUARDAR is set, saves: it leaves the project's
// change marker (written ".SYN", as the manager does).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Built a second time under another export name: a library that lacks ShowGestor.
#ifndef EXPORTACION
#define EXPORTACION ShowGestor
#endif

extern "C" __attribute__((visibility("default"))) void EXPORTACION()
{
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (!run) return;
    const std::filesystem::path folder = std::filesystem::path(run) / "talvora";
    std::ifstream in(folder / "GestorPRJ.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(folder / "GestorVisto.ini", std::ios::binary) << text.str();
    if (!std::getenv("TALVORA_PRUEBA_GUARDAR")) return;
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Program=", 0) == 0) {
            std::filesystem::path marker = line.substr(8);
            marker.replace_extension(".SYN");
            std::ofstream(marker, std::ios::binary).flush();
        }
    }
}
