/*
 * Builds the engine's job text for a project and writes it as the project's .job file. Blanks of
 * the path become "*" only inside the text.
 */
#include "JobFile.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

namespace talvora {

namespace fs = std::filesystem;

std::string TextoTrabajo(const std::string& projectPath)
{
    if (projectPath.empty()) throw NumberedError(msg::NingunProyectoAbierto);
    const fs::path q = replaceAll(projectPath, " ", "*");
    // LOG, DOC and RVP are given by file name alone, while the NC and set-up files get the full
    // path.
    const auto name = [&](const char* extension) { return withExtension(q, extension).filename().string(); };
    return "Project File: " + name(".job") +
           " [Format 3.01 rev.26/3/97]\r\n"
           "       JOB_Type: 0\r\n"
           "+  NC_file #1 " +
           withExtension(q, ".nc").string() +
           "\r\n"
           "         Setup: " +
           withExtension(q, ".stp").string() +
           "\r\n"
           "        Stamps: 0 0 0 0\r\n"
           "\r\n"
           "LOG File: " +
           name(".LOG") +
           "\r\n"
           "DOC File: " +
           name(".DOC") +
           "\r\n"
           "RVP File: " +
           name(".RVP") + "\r\n";
}

void EscribirTrabajo(const std::string& projectPath)
{
    const std::string text = TextoTrabajo(projectPath);
    // The file is written at the project's real path, blanks included; only its content carries
    // "*".
    writeFileAtomically(withExtension(projectPath, ".job"), text);
}

} // namespace talvora
