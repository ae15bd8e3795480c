// "Calculo" and "Cancelar" of a Fagor milling control; the dialect is chosen when the library is built.
#include "CalculadoraFresa.h"
#include "ErrorCode.h"
#include "ErrorFile.h"
#include "ProyectoFresa.h"
#include "WriteFailure.h"

#include "common/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::standins;

namespace {

// Shared by both exports: Calculo clears it at each start, Cancelar sets it, and the calculator is
// handed a reference. calculate reads it again at the end so that a cancelled run returns 1.
std::atomic<bool> cancelRequested{false};

int32_t calculate(const char* programa, const char* trabajo, const OrigenCalculo* origenes)
{
    fs::path work(trabajo);
    // A bare file name has no parent, so the error file then goes to the current folder.
    fs::path folder = work.has_parent_path() ? work.parent_path() : fs::path(".");
    ErrorFile errors(folder);
    long line = 0;
    try {
        std::ifstream program(programa, std::ios::binary);
        if (!program) {
            errors.report(0, err::ProgramNotOpened);
        } else if (std::ofstream out(work, std::ios::binary | std::ios::trunc); !out) {
            reportWriteFailure(work.string(), errno);
            errors.report(0, err::WorkFileNotWritten);
        } else {
            // The project file sits beside the work file under its name with extension .PRJ,
            // passed through resolveCaseInsensitive.
            fs::path prj = talvora::resolveCaseInsensitive(talvora::withExtension(work, ".PRJ"));
            std::array<OrigenCalculo, 8> origins{};
            // When origins are given, exactly eight are copied, so the caller's array must hold at
            // least eight; a null pointer leaves all eight value-initialised.
            if (origenes) std::copy(origenes, origenes + origins.size(), origins.begin());
            CalculadoraFresa calculator({TALVORA_PARENTHESIS_COMMENT}, LeerProyectoFresa(prj), prj, origins, errors,
                                        out, cancelRequested);
            try {
                calculator.Ejecutar(program);
            } catch (...) {
                // The line reached is kept before rethrowing, so the outer handler can report
                // Unexpected at that line.
                line = calculator.lineaActual();
                throw;
            }
            // errno is taken before close, which can overwrite it; a stream already failed means
            // the calculation stopped at that write.
            const int failure = out ? 0 : errno; // the calculation stopped at the failed write
            out.close();
            if (!out) {
                reportWriteFailure(work.string(), failure != 0 ? failure : errno);
                errors.report(0, err::WorkFileNotWritten);
            }
        }
    } catch (...) {
        // An error already reported stands on its own; Unexpected is added only when an exception
        // left nothing reported.
        if (!errors.anyReported()) errors.report(line, err::Unexpected);
    }
    // Reached on every path, including after exceptions.
    errors.finish();
    // A cancelled calculation has not produced the whole work file: it is a failure without error lines.
    return errors.anyReported() || cancelRequested ? 1 : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
Calculo(const char* programa, const char* trabajo, int32_t /*modo*/, const OrigenCalculo* origenes, int32_t* /*cuenta*/)
{
    // Cleared first, so a cancel left from an earlier run does not stop this one.
    cancelRequested = false;
    try {
        // Null paths fail without an error file, since there is no folder to write it in.
        if (!programa || !trabajo) return 1;
        return calculate(programa, trabajo, origenes);
    } catch (...) {
        return 1;
    }
}

extern "C" __attribute__((visibility("default"))) int32_t Cancelar()
{
    cancelRequested = true;
    return 0;
}
