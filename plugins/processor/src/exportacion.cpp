// The entry point of one processor library; PROC_VARIANTE names its variant.
#include <cstdint>

#include "procesador.h"

extern "C" __attribute__((visibility("default"))) int Procesador(const char* fichIN, const char* fichTOOL,
                                                                 const char* fichOUT, const char* fichSTP,
                                                                 int compensado, int32_t* error)
{
    (void)error; // the host's origin count: accepted, not used
    return talvora::proc::ejecutar_procesador(talvora::proc::PROC_VARIANTE, fichIN, fichTOOL, fichOUT, fichSTP,
                                              compensado);
}
