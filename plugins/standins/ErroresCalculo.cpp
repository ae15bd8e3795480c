/*
 * Reports calculation errors as "line,code" lines in the work file's folder. The constructor
 * decides once whether a collecting "FERRORES.$$$" exists. Informar appends to it and lets the run
 * go on; without it, Informar overwrites "ERRORES.$$$" and tells the caller to stop. Terminar,
 * called after the run, renames a collecting file with errors to "ERRORES.$$$" or deletes an empty
 * one.
 */
#include "ErroresCalculo.h"

#include "common/Paths.h"

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace talvora::standins {

ErroresCalculo::ErroresCalculo(const fs::path& carpeta) : folder_(carpeta)
{
    // The host may spell the collecting file in lower case.
    fs::path collecting = resolveCaseInsensitive(folder_ / "FERRORES.$$$");
    // With an error_code the check never throws; an unreadable path leaves collecting_ empty, so
    // the first error stops the run.
    std::error_code error;
    if (fs::is_regular_file(collecting, error)) collecting_ = collecting;
}

bool ErroresCalculo::Informar(long linea, int codigo)
{
    reported_ = true;
    std::string line = std::to_string(linea) + "," + std::to_string(codigo) + "\r\n";
    if (!collecting_.empty()) {
        std::ofstream(collecting_, std::ios::binary | std::ios::app) << line;
        return true;
    }
    std::ofstream(folder_ / "ERRORES.$$$", std::ios::binary | std::ios::trunc) << line;
    return false;
}

void ErroresCalculo::Terminar()
{
    if (collecting_.empty()) return;
    std::string first;
    {
        std::ifstream in(collecting_, std::ios::binary);
        std::getline(in, first);
    }
    // A first line holding only "\r" also counts as empty, so a file with just a line ending is
    // removed.
    if (!first.empty() && first.back() == '\r') first.pop_back();
    std::error_code error;
    if (first.empty()) {
        fs::remove(collecting_, error);
    } else {
        fs::rename(collecting_, folder_ / "ERRORES.$$$", error);
    }
}

} // namespace talvora::standins
