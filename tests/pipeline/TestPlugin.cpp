// A control library for tests whose behaviour the program chooses: "CRASH" aborts, "HANG" waits for
// a cancel, "STUCK" ignores it, "NOSPACE" fails without an error line and says why on its error output,
// a first line "FAIL..." is a calculation error; otherwise it writes
// small work and stream files. "PFAIL1" and "PFAIL0" make the real (compensated) and the theoretical
// processing pass fail with error 11 and 10, written as a turning processor does, beside the tool
// file. Lines with "BAD" are analyser errors (code 5).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::atomic<bool> cancelled{false};

std::string readAll(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t Calculo(const char* programa, const char* trabajo,
                                                                       std::int32_t, const float*, std::int32_t*)
{
    const std::string program = readAll(programa);
    if (program.find("CRASH") != std::string::npos) {
        std::fputs("crashing on purpose\n", stderr);
        std::abort();
    }
    if (program.find("NOSPACE") != std::string::npos) {
        std::puts("R0 chatter on the standard output");
        std::fflush(stdout);
        for (int i = 1; i <= 20; ++i)
            std::fprintf(stderr, "Cannot write %s: No space left on device (%d)\n", trabajo, i);
        return 1;
    }
    if (program.find("HANG") != std::string::npos) {
        while (!cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 1;
    }
    if (program.find("STUCK") != std::string::npos)
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A program whose first line (after "%" headers) starts with FAIL has error 7 on that line.
    std::istringstream lines(program);
    std::string first;
    while (std::getline(lines, first) && !first.empty() && first[0] == '%') {}
    if (first.rfind("FAIL", 0) == 0) {
        std::ofstream("ferrores.$$$", std::ios::app) << "1,7\n";
        return 1;
    }
    std::ofstream(trabajo, std::ios::binary) << "N1,l1,G0,\n 0.0000 0.0000 0.0000\n 0.0000 0.0000 0.0000\n"
                                             << (program.find("PFAIL1") != std::string::npos ? "PFAIL1\n" : "")
                                             << (program.find("PFAIL0") != std::string::npos ? "PFAIL0\n" : "");
    return 0;
}

extern "C" __attribute__((visibility("default"))) std::int32_t Cancelar()
{
    cancelled = true;
    return 0;
}

#ifndef TALVORA_NO_PROCESSOR
extern "C" __attribute__((visibility("default"))) std::int32_t Procesador(const char* trabajo, const char* herramientas,
                                                                          const char* salida, const char*,
                                                                          std::int32_t compensado, std::int32_t*)
{
    if (readAll(trabajo).find(compensado ? "PFAIL1" : "PFAIL0") != std::string::npos) {
        std::string folder = herramientas;
        folder.erase(folder.find_last_of('/') + 1);
        std::ofstream(folder + "errores.$$$", std::ios::binary) << "0," << (10 + compensado) << "\n";
        return 1;
    }
    std::ofstream(salida, std::ios::binary) << "1 32601 Start\n1 " << (compensado ? "real" : "theoretical") << "\n";
    return 0;
}
#endif

extern "C" __attribute__((visibility("default"))) std::int32_t analizador(const char* linea, std::int32_t* codigo,
                                                                          std::int32_t*)
{
    if (!std::strstr(linea, "BAD")) return 0;
    *codigo = 5;
    return -1;
}
