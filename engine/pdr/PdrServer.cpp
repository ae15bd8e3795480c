// PDR_Server: the engine's single entry point. Nothing thrown may leave it.
#include "PdrApi.h"
#include "PdrSession.h"

extern "C" __attribute__((visibility("default"))) std::intptr_t PDR_Server(int command, std::intptr_t a,
                                                                           std::intptr_t b, std::intptr_t c)
{
    try {
        return talvora::pdr::session().handle(command, a, b, c);
    } catch (...) {
        return -1;
    }
}
