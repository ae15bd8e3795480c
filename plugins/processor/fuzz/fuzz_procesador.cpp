// Work files of any content through the reader, the block loop and compensation.
// The first byte picks the variant and the pass; the rest is the work file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "procesador.h"
#include "variante.h"

namespace {

void escribir(const char* nombre, const std::string& texto)
{
    if (std::FILE* f = std::fopen(nombre, "wb")) {
        std::fwrite(texto.data(), 1, texto.size(), f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A folder in memory: every input rewrites the work file, the command stream and the error
    // file, and on a disk each rewrite would be flushed.
    static char plantilla[] = "/dev/shm/talvora-fuzz-XXXXXX";
    if (!mkdtemp(plantilla) || chdir(plantilla) != 0) std::abort();
    std::atexit([] {
        std::error_code ignorado;
        std::filesystem::remove_all(plantilla, ignorado);
    });
    escribir("p.prj", "PosTorreta = 1\nAvanceG00 = 5000\n"
                      "Tool=T1.1 _NumHta=1 _Corrector=1 _D=10.00000 _H=50.00000 r=0.80000 _CodForma=3 _DesgR=0.1 "
                      "_DesgL=0.2 _DiametroDesg=1 _LongitudDesg=2\n"
                      "Tool=T2.2 _NumHta=2 _Corrector=2 _D=4.00000 _H=30.00000 r=0.40000 _CodForma=7\n");
    escribir("p.stp",
             "ToolChange_position = [0,0,100]\nToolChange_delay = 2\n[STOCK]\nSTK_file = <NONE>\n"
             "STOCK=BOX xyz0=[0,0,-20] Lengths=[100,80,20]\nSTOCK=CYLINDER_Z xyz0=[0,0,0] Diameter=5 Height=9\n");
    escribir("p.tol", "*T1.1\n20000 T1.1 1 10 0 0 0 67.5 0 50 0 0 0 0 0 0 0\n22999\n*T2.2\n20001 T2.2 2 4 0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    if (tamano == 0) return 0;
    using namespace talvora::proc;
    const Variante* variantes[] = {&variante_8050M, &variante_8025M, &variante_8050T, &variante_8025T};
    const Variante& v = *variantes[datos[0] & 3];
    const int compensado = (datos[0] >> 2) & 1;
    escribir("p.$$$", std::string(reinterpret_cast<const char*>(datos) + 1, tamano - 1));
    ejecutar_procesador(v, "p.$$$", "p.tol", "p.rvp", "p.stp", compensado);
    std::remove("ERRORES.$$$");
    std::remove("errores.$$$");
    return 0;
}
