// Profile roughing cycles per second: 100 G71 cycles, each on a profile of 20 blocks.
#include "BenchProject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace talvora::fanuc;

using Folder = bench::Folder;

// Steps and tapers rising from X10 to X56, each cycle with its own block numbers.
std::string roughingProgram(int cycles)
{
    std::string text = "T0101\nG99 S1000 M3\n";
    for (int c = 0; c < cycles; ++c) {
        // Each cycle takes 21 numbers out of its own hundred. For example, cycle 0 uses N1000 to
        // N1020 and cycle 1 uses N1100 to N1120, so the P/Q targets never clash.
        const int first = 1000 + c * 100;
        text += "G0 X60 Z2\nG71 U1.5 R0.5\nG71 P" + std::to_string(first) + " Q" + std::to_string(first + 19) +
                " U0.5 W0.1 F0.25\n";
        text += "N" + std::to_string(first) + " G0 X10\n";
        int x = 10, z = 0;
        // For j from 1 to 18, odd j cut 2 mm along Z and even j step X up by 4 at the new Z. X
        // goes from 10 to 46 and Z from 0 to -36, which with the N first and N first+19 blocks
        // makes 20 profile blocks.
        for (int j = 1; j < 19; ++j) {
            z -= 2;
            if (j % 2) {
                text += "G1 Z" + std::to_string(z) + "\n";
            } else {
                x += 4;
                text += "X" + std::to_string(x) + " Z" + std::to_string(z) + "\n";
            }
        }
        text += "N" + std::to_string(first + 19) + " X62\n";
        // This block's number is past Q, so it lies outside the profile and only retracts before
        // the next cycle.
        text += "N" + std::to_string(first + 20) + " G0 X70\n";
    }
    return text + "M30\n";
}

void ProfileRoughing(benchmark::State& state)
{
    // Local to this benchmark and static, so the project is read once and the folder is removed at
    // exit.
    static Folder folder("calculator-cycle-bench");
    static const std::string program = roughingProgram(100);
    for (auto _ : state) {
        OriginTable origins{};
        if (calculate(program, Dialect::Fanuc, folder.path / "P.$$$", folder.project, origins) != 0)
            state.SkipWithError("the program reported an error");
    }
    // The 100.0 must match roughingProgram(100) for the cycles-per-second rate to hold.
    state.counters["cycles/s"] =
        benchmark::Counter(100.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ProfileRoughing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
