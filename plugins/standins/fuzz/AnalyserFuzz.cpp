// Any line, in every dialect: the analyser must answer without crashing and point inside the line.
#include "Dialecto.h"
#include "LineAnalyser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view line(reinterpret_cast<const char*>(data), size < 255 ? size : 255);
    for (const char* control : {"FANUC16IT", "8050T", "8025T", "8050M", "8025M"}) {
        talvora::standins::ErrorLinea error;
        if (!talvora::standins::AnalizarLinea(*talvora::standins::DialectoDe(control), line, error) &&
            (error.columna < 0 || static_cast<size_t>(error.columna) > line.size()))
            std::abort();
    }
    return 0;
}
