// The plug-in's exports. Nothing thrown leaves them.
#include "Calculation.h"

#include <cstdint>

#define TALVORA_EXPORT extern "C" __attribute__((visibility("default")))

using talvora::fanuc::OriginTable;

// `origins` points to 8 records of three floats (x, y, z in mm); y is not used. `originCount` is the
// host's count, accepted and not used. `mode` is accepted: every call starts a fresh calculation.
TALVORA_EXPORT int Calculo(const char* programPath, const char* workPath, int mode, std::intptr_t origins,
                           std::intptr_t originCount)
{
    (void)mode;
    (void)originCount;
    try {
        if (!programPath || !workPath) return 1;
        talvora::fanuc::Calculator::clearCancel();
        float* records = reinterpret_cast<float*>(origins);
        OriginTable table{};
        if (records)
            for (size_t i = 0; i < table.size(); ++i) table[i] = {records[3 * i], records[3 * i + 2]};
        const int result = talvora::fanuc::calculateFile(programPath, workPath, talvora::fanuc::Dialect::Fanuc, table);
        if (records)
            for (size_t i = 0; i < table.size(); ++i) {
                records[3 * i] = static_cast<float>(table[i].x);
                records[3 * i + 2] = static_cast<float>(table[i].z);
            }
        return result;
    } catch (...) {
        return 1;
    }
}

TALVORA_EXPORT int Cancelar()
{
    talvora::fanuc::Calculator::requestCancel();
    return 0;
}
