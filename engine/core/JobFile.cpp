/*
 * Reads a job file and returns its program name together with the paths of the set-up and
 * command-stream files it names. Relative names are taken from the job's folder, and both files
 * must be found by `resolveIgnoringCase`. Any missing or malformed part throws EngineInputError.
 */
#include "JobFile.h"

#include "EngineError.h"
#include "TextFields.h"

#include "common/TextHelpers.h"

namespace talvora::engine {

namespace {
std::filesystem::path existing(const std::filesystem::path& wanted, const char* what)
{
    auto found = resolveIgnoringCase(wanted);
    // The message names what was sought and the path as it was built, not as found.
    if (!found) throw EngineInputError(std::string(what) + " not found: " + wanted.string());
    return *found;
}
} // namespace

JobFile readJobFile(const std::filesystem::path& jobPath)
{
    auto lines = readTextLines(jobPath);
    // The first line alone decides whether the text is a job file.
    if (lines.empty() || !istartsWith(trimView(lines[0]), "Project File:"))
        throw EngineInputError("not a job file: " + jobPath.string());
    std::filesystem::path folder = jobPath.parent_path();
    JobFile job;
    std::string setup, stream;
    for (const auto& raw : lines) {
        std::string_view line = trimView(raw);
        if (istartsWith(line, "+  NC_file")) {
            auto fields = splitFields(line);
            // The program name is the last field of its line. It is not checked against the disk
            // and stays empty when no such line exists. A later line of the same kind replaces an
            // earlier one.
            if (!fields.empty()) job.program = starsToBlanks(fields.back());
        } else if (istartsWith(line, "Setup:")) {
            // 6 and 9 are the lengths of "Setup:" and "RVP File:".
            setup = starsToBlanks(trimView(line.substr(6)));
        } else if (istartsWith(line, "RVP File:")) {
            stream = starsToBlanks(trimView(line.substr(9)));
        }
    }
    if (setup.empty()) throw EngineInputError("job names no set-up: " + jobPath.string());
    if (stream.empty()) throw EngineInputError("job names no command stream: " + jobPath.string());
    std::filesystem::path setupPath(setup);
    if (setupPath.is_relative()) setupPath = folder / setupPath;
    std::filesystem::path streamPath(stream);
    if (streamPath.is_relative()) streamPath = folder / streamPath;
    job.setup = existing(setupPath, "set-up file");
    job.stream = existing(streamPath, "command stream");
    return job;
}

} // namespace talvora::engine
