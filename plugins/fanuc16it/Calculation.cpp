/*
 * Runs one calculation from program text to work file. The work file is opened first. A FANUC
 * program is then loaded, stopping at its first load error, while an internal program is loaded
 * without that check. A Calculator runs the program with the given origins, and the origins it
 * ends with are copied back. Every return of calculateWith goes through closeWorkFile, so an
 * incomplete work file adds error 104 before ErrorFile::finish gives the 0 or 1 result. Both entry
 * points catch everything and return 1 at worst.
 */
#include "Calculation.h"

#include "CalcError.h"
#include "ErrorFile.h"
#include "ProgramLoader.h"
#include "WorkFileWriter.h"
#include "WriteFailure.h"

#include <exception>
#include <fstream>
#include <sstream>

namespace talvora::fanuc {

namespace {

// A work file that could not be written whole is a failure of its own, whatever else was reported.
int closeWorkFile(WorkFileWriter& writer, const std::filesystem::path& workFile, ErrorFile& errors)
{
    if (!writer.close()) {
        reportWriteFailure(workFile.string(), writer.failure());
        errors.report(0, err::WorkFileNotWritten);
    }
    return errors.finish();
}

int calculateWith(ErrorFile& errors, std::string_view programText, Dialect dialect,
                  const std::filesystem::path& workFile, const ProjectData& project, OriginTable& origins)
{
    WorkFileWriter writer;
    // An unopened work file skips loading and running; closeWorkFile then settles the result.
    if (!writer.open(workFile)) return closeWorkFile(writer, workFile, errors);
    Program program;
    if (dialect == Dialect::Fanuc) {
        const LoadError load = loadFanucProgram(programText, program);
        if (load.code) {
            errors.report(load.line, load.code);
            return closeWorkFile(writer, workFile, errors);
        }
    } else {
        loadInternalProgram(programText, program, 1);
    }
    Calculator calculator(project, writer, errors);
    calculator.setOrigins(origins);
    calculator.run(program);
    // The origins are copied back even when the run stopped on a programming error, since run
    // returns normally then.
    origins = calculator.origins();
    return closeWorkFile(writer, workFile, errors);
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
        // A failure inside ErrorFile itself still yields 1, so calculate never throws.
        return 1;
    }
}

int calculateFile(const std::filesystem::path& programFile, const std::filesystem::path& workFile, Dialect dialect,
                  OriginTable& origins)
{
    try {
        // The project is read before the program. If reading it throws, the result is 1 and no
        // error file is written.
        const ProjectData project = readProjectData(projectFileOf(workFile));
        std::ifstream in(programFile, std::ios::binary);
        if (!in) {
            ErrorFile errors(workFile.parent_path());
            // The work file is created or emptied, so no calculated program from an earlier run
            // stays beside error 105.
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
