// "Calculo" and "Cancelar" of a Fagor turning control: the program is rewritten in the internal
// dialect of the turning interpreter and run there.
#include "ErrorCode.h"
#include "ErrorFile.h"
#include "ProgramaTorno.h"

#include "Calculation.h"
#include "Calculator.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::standins;

namespace {

std::atomic<bool> cancelRequested{false};

int32_t calculate(const char* programa, const char* trabajo, float* origenes)
{
    fs::path work(trabajo);
    fs::path folder = work.has_parent_path() ? work.parent_path() : fs::path(".");
    std::ifstream in(programa, std::ios::binary);
    if (!in) {
        ErrorFile errors(folder);
        std::ofstream(work, std::ios::binary | std::ios::trunc);
        errors.report(0, err::ProgramNotOpened);
        errors.finish();
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ProgramaTorno program = ProgramaInternoTorno(text.str(), TALVORA_PARENTHESIS_COMMENT);
    // Lines refused here are reported before the interpreter adds its own errors to the same file.
    ErrorFile errors(folder);
    for (long line : program.lineasMinusculas) {
        if (!errors.report(line, err::LowerCase)) {
            std::ofstream(work, std::ios::binary | std::ios::trunc);
            return 1;
        }
    }
    talvora::fanuc::OriginTable origins{};
    if (origenes)
        for (size_t i = 0; i < origins.size(); ++i) origins[i] = {origenes[3 * i], origenes[3 * i + 2]};
    talvora::fanuc::Calculator::clearCancel();
    const talvora::fanuc::ProjectData project = talvora::fanuc::readProjectData(talvora::fanuc::projectFileOf(work));
    int result = talvora::fanuc::calculate(program.texto, talvora::fanuc::Dialect::Internal, work, project, origins);
    if (origenes)
        for (size_t i = 0; i < origins.size(); ++i) {
            origenes[3 * i] = static_cast<float>(origins[i].x);
            origenes[3 * i + 2] = static_cast<float>(origins[i].z);
        }
    // A cancelled calculation has not produced the whole work file: it is a failure without error lines.
    return result != 0 || errors.anyReported() || cancelRequested ? 1 : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
Calculo(const char* programa, const char* trabajo, int32_t /*modo*/, float* origenes, int32_t* /*cuenta*/)
{
    cancelRequested = false;
    if (!programa || !trabajo) return 1;
    try {
        return calculate(programa, trabajo, origenes);
    } catch (...) {
    }
    try { // a failure outside the interpreter still leaves its line in the error file
        fs::path work(trabajo);
        ErrorFile errors(work.has_parent_path() ? work.parent_path() : fs::path("."));
        errors.report(0, err::Unexpected);
        errors.finish();
    } catch (...) {
    }
    return 1;
}

extern "C" __attribute__((visibility("default"))) int32_t Cancelar()
{
    cancelRequested = true;
    talvora::fanuc::Calculator::requestCancel();
    return 0;
}
