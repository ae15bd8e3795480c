#include "Calculation.h"

#include "CalcError.h"
#include "ErrorFile.h"
#include "ProgramLoader.h"
#include "WorkFileWriter.h"

#include <exception>
#include <fstream>
#include <sstream>

namespace talvora::fanuc {

namespace {

int calculateWith(ErrorFile& errors, std::string_view programText, Dialect dialect,
                  const std::filesystem::path& workFile, const ProjectData& project, OriginTable& origins)
{
    WorkFileWriter writer;
    if (!writer.open(workFile)) {
        errors.report(0, err::Unexpected);
        return errors.finish();
    }
    Program program;
    if (dialect == Dialect::Fanuc) {
        const LoadError load = loadFanucProgram(programText, program);
        if (load.code) {
            errors.report(load.line, load.code);
            writer.close();
            return errors.finish();
        }
    } else {
        loadInternalProgram(programText, program, 1);
    }
    Calculator calculator(project, writer, errors);
    calculator.setOrigins(origins);
    calculator.run(program);
    origins = calculator.origins();
    writer.close();
    return errors.finish();
}

} // namespace

int calculate(std::string_view programText, Dialect dialect, const std::filesystem::path& workFile,
              const ProjectData& project, OriginTable& origins)
{
    try {
        ErrorFile errors(workFile.parent_path());
        try {
            return calculateWith(errors, programText, dialect, workFile, project, origins);
        } catch (const std::exception&) {
            if (!errors.anyReported()) errors.report(0, err::Unexpected);
            return errors.finish();
        }
    } catch (...) {
        return 1;
    }
}

int calculateFile(const std::filesystem::path& programFile, const std::filesystem::path& workFile, Dialect dialect,
                  OriginTable& origins)
{
    try {
        const ProjectData project = readProjectData(projectFileOf(workFile));
        std::ifstream in(programFile, std::ios::binary);
        if (!in) {
            ErrorFile errors(workFile.parent_path());
            std::ofstream(workFile, std::ios::binary | std::ios::trunc);
            errors.report(0, err::ProgramNotOpened);
            return errors.finish();
        }
        std::ostringstream text;
        text << in.rdbuf();
        return calculate(text.str(), dialect, workFile, project, origins);
    } catch (...) {
        return 1;
    }
}

} // namespace talvora::fanuc
