#pragma once

#include "EsperaLimitada.h"
#include "LlamadaAislada.h"

#include <filesystem>

namespace talvora {

// Turns the theoretical and the real command streams P.rvt and P.rvr into the point files P.trt and
// P.trr with the program folder's RvptoTry.so, both at once. A failed conversion of the theoretical
// stream raises message 1000 (and the real one's outcome is not reported), of the real stream 1001.
void ConvertirTrayectorias(EsperaLimitada& espera, const std::filesystem::path& proyecto);

// The same conversion left running in processes of their own while the caller goes on; Terminar waits for
// it and raises as ConvertirTrayectorias does. Dropped unfinished, it stops them.
class ConversionEnCurso {
public:
    explicit ConversionEnCurso(const std::filesystem::path& proyecto);
    void Terminar(EsperaLimitada& espera);

private:
    std::filesystem::path library_;
    LlamadaAislada theoretical_, real_;
};

} // namespace talvora
