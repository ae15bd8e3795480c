#pragma once

#include "pipeline/ErrorList.h"
#include "pipeline/EsperaLimitada.h"
#include "project/ToolFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace talvora::editor {

// What the calculation check of the edit area found.
struct ResultadoCalculo {
    bool hecho = false;                 // calculation and processing passed
    std::vector<ErrorPrograma> errores; // from the error file, lines counted in the edit area from 1
};

// Runs the control's calculation and processing on the edit area's lines `lineas` in a scratch copy of
// the project `proyecto` (.prj): the folder "Editor" in the project's folder (another of its own when a
// folder of that name is already there, so that nothing of the user's is ever removed), with the project
// file, its .job and .stp copied and the lines written as the project's name with ".nc". The error file
// read is "errores.$$$" or else "ferrores.$$$". The scratch folder is removed in every case, also when
// the plug-in host raises or the wait is interrupted. Failures without an error line reach the wait's
// observer as notices.
ResultadoCalculo ComprobarCalculo(const std::filesystem::path& proyecto, const std::string& control,
                                  const std::vector<std::string>& lineas, EsperaLimitada& espera,
                                  const DescribirInserto& describir);

} // namespace talvora::editor
