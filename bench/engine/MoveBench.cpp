// Material removal speed: mill raster finishing and roughing, lathe roughing and finishing.
#include "core/Machining.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace talvora::engine {
namespace {

std::int32_t count(double mm) { return static_cast<std::int32_t>(std::lround(mm / kUnit)); }

void add(CommandStream& s, int op, double a = 0, double b = 0, double c = 0, int line = 1)
{
    s.instructions.push_back(Instruction{line, static_cast<std::uint16_t>(op), 0, {count(a), count(b), count(c)}});
}

CommandStream millJob(CutterKind kind, double diameter)
{
    CommandStream s;
    s.rapidFeed = 10000;
    s.startPosition = {0, 0, 60};
    StockRecord box;
    box.code = rec::Box;
    double v[6] = {0, 0, 0, 100, 100, 30};
    std::copy(v, v + 6, box.values);
    s.stock.push_back(box);
    ToolDefinition tool;
    tool.defined = true;
    MillCutter cutter;
    cutter.kind = kind;
    cutter.diameter = diameter;
    cutter.cuttingLength = 40;
    tool.cutter = cutter;
    s.tools.push_back(tool);
    s.instructions.push_back(Instruction{1, op::ToolChange, 0, {0, 0, 0}});
    return s;
}

// Raster finishing of a wavy surface with 1 mm ramped segments, 0.5 mm step-over.
CommandStream ballFinishing()
{
    CommandStream s = millJob(CutterKind::Ball, 6);
    add(s, rec::Feed, 2000);
    int line = 2;
    for (double y = 0; y <= 100; y += 0.5) {
        bool forward = static_cast<int>(y * 2) % 2 == 0;
        for (int i = 0; i <= 100; ++i) {
            double x = forward ? i : 100 - i;
            double z = 26 + 2 * std::sin(x * 0.08) * std::cos(y * 0.06);
            add(s, rec::Line, x, y, z, line++);
        }
    }
    return s;
}

// Roughing with a 10 mm flat cutter: 2 mm layers, 5 mm step-over, long horizontal lines.
CommandStream flatRoughing()
{
    CommandStream s = millJob(CutterKind::Flat, 10);
    add(s, rec::Feed, 1500);
    int line = 2;
    for (double z = 28; z >= 20; z -= 2)
        for (double y = 0; y <= 100; y += 5) {
            add(s, rec::Line, -6, y, z, line++);
            add(s, rec::Line, 106, y, z, line++);
        }
    return s;
}

CommandStream latheJob(bool holder)
{
    CommandStream s;
    s.machineCode = 103;
    s.rapidFeed = 10000;
    s.startPosition = {60, 0, 100};
    StockRecord bar;
    bar.code = rec::CylinderZ;
    double v[6] = {-25, -25, 0, 50, 50, 100};
    std::copy(v, v + 6, bar.values);
    s.stock.push_back(bar);
    ToolDefinition tool;
    tool.defined = true;
    InsertParameters insert;
    insert.kind = 1001;
    insert.inscribedCircle = 10;
    insert.alpha = 35;
    insert.orient = 25;
    insert.cornerRadius = 0.8;
    // A bar holder clear of the stock: its checks cost time all the same.
    insert.holder = holder;
    insert.holderWidth = 20;
    insert.holderHeight = 25;
    insert.holderAngle = 45;
    tool.insert = insert;
    s.tools.push_back(tool);
    s.instructions.push_back(Instruction{1, op::ToolChange, 0, {0, 0, 0}});
    int line = 2;
    // Roughing: 0.5 mm passes from radius 25 down to 12, each pass in 2 mm segments as a
    // calculator's cycle expansion writes them.
    for (double x = 24.5; x >= 12; x -= 0.5) {
        add(s, rec::Feed, -1);
        add(s, rec::Line, x + 1, 0, 102, line);
        add(s, rec::Line, x, 0, 102, line++);
        add(s, rec::Feed, 300);
        for (double z = 100; z >= 20; z -= 2) add(s, rec::Line, x, 0, z, line++);
        add(s, rec::Line, x + 1, 0, 20, line++);
    }
    // Finishing: a wavy profile of short arcs and lines.
    add(s, rec::Feed, -1);
    add(s, rec::Line, 11, 0, 102, line++);
    add(s, rec::Feed, 150);
    double z = 100;
    while (z > 22) {
        add(s, rec::Line, 11, 0, z - 1, line);
        add(s, rec::ArcXZa, 11, 0, z - 2, line); // centre
        s.instructions.push_back(Instruction{line++, op::ArcEnd, 0, {count(11), 0, count(z - 3)}});
        z -= 3;
    }
    return s;
}

// Rates are per second of wall time: the mill cuts on several threads.
void run(benchmark::State& state, const CommandStream& stream, double columnBudget, int threads = 0)
{
    SetupFile setup;
    MachiningSettings settings;
    settings.millColumnBudget = columnBudget;
    settings.millThreads = threads;
    long long moves = 0, columns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Machining machining(stream, setup, settings);
        state.ResumeTiming();
        for (const auto& in : stream.instructions) machining.execute(in);
        machining.flush();
        moves += static_cast<long long>(stream.instructions.size());
        columns += machining.columnsEvaluated();
    }
    state.counters["moves_per_second"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    if (columns > 0)
        state.counters["columns_per_second"] =
            benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kIsRate);
}

// Argument: threads (0: one per hardware thread).
void MillBallFinishing(benchmark::State& state)
{
    static const CommandStream stream = ballFinishing();
    run(state, stream, 1e6, static_cast<int>(state.range(0))); // 0.1 mm columns on 100 x 100 mm
}
BENCHMARK(MillBallFinishing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void MillFlatRoughing(benchmark::State& state)
{
    static const CommandStream stream = flatRoughing();
    run(state, stream, 1e6, static_cast<int>(state.range(0)));
}
BENCHMARK(MillFlatRoughing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void LatheRoughingAndFinishing(benchmark::State& state)
{
    static const CommandStream stream = latheJob(false);
    run(state, stream, 1e6);
}
BENCHMARK(LatheRoughingAndFinishing)->Unit(benchmark::kMillisecond)->UseRealTime();

void LatheWithHolder(benchmark::State& state)
{
    static const CommandStream stream = latheJob(true);
    run(state, stream, 1e6);
}
BENCHMARK(LatheWithHolder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace talvora::engine
