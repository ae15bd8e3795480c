// Blocks per second of the FANUC calculator on a long program of moves, and loop iterations per
// second on a macro loop.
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

Folder& folder()
{
    // Built on first use and shared by both benchmarks, so the project is read only once; its
    // destructor removes the folder at program exit.
    static Folder instance("calculator-bench");
    return instance;
}

// G0, G1 and G2 with R in turn.
std::string movesProgram(int lines)
{
    std::string text = "T0101\nG99 S1000 M3\n";
    for (int i = 0; i < lines; ++i) {
        // The three blocks repeat in turn. For example, 100000 lines give 33334 G0, 33333 G1 and
        // 33333 G2 blocks.
        switch (i % 3) {
        case 0: text += "G0 X40 Z2\n"; break;
        case 1: text += "G1 X30 Z-5 F0.2\n"; break;
        default: text += "G2 X40 Z-10 R10\n"; break;
        }
    }
    return text + "M30\n";
}

std::string loopProgram(int iterations)
{
    // #1 goes up by one on each pass, and the IF jumps back to N10 while it is below the limit, so
    // the move block runs exactly `iterations` times.
    return "T0101\n#1=0\nN10 #1=#1+1\nG1 U0.01 F0.2\nIF [#1 LT " + std::to_string(iterations) + "] GOTO 10\nM30\n";
}

void run(benchmark::State& state, const std::string& program, double itemsPerRun, const char* counter)
{
    for (auto _ : state) {
        // Each run starts from a value-initialised table, so no state carries over from one run to
        // the next.
        OriginTable origins{};
        const int result = calculate(program, Dialect::Fanuc, folder().path / "P.$$$", folder().project, origins);
        if (result != 0) state.SkipWithError("the program reported an error");
    }
    // kIsRate divides by the elapsed time, so items per run times iterations becomes blocks or
    // loop iterations per second.
    state.counters[counter] =
        benchmark::Counter(itemsPerRun * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void StraightMovesAndArcs(benchmark::State& state)
{
    static const std::string program = movesProgram(100000);
    // itemsPerRun must equal the count given to the generator, or the rate is wrong.
    run(state, program, 100000, "blocks/s");
}
BENCHMARK(StraightMovesAndArcs)->Unit(benchmark::kMillisecond);

void MacroLoop(benchmark::State& state)
{
    static const std::string program = loopProgram(500000);
    run(state, program, 500000, "iterations/s");
}
BENCHMARK(MacroLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
