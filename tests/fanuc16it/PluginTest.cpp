// The plug-in as the host loads it: dlopen, Calculo with the origin records, Cancelar.
#include "CalcFixture.h"

#include <chrono>
#include <cstdint>
#include <dlfcn.h>
#include <future>

namespace talvora::fanuc::test {
namespace {

using CalculoFunction = int (*)(const char*, const char*, int, std::intptr_t, std::intptr_t);
using CancelarFunction = int (*)();

// The shared object is opened in each test's SetUp and closed in TearDown. State can carry between
// calls inside one test, but not from one test to the next.
class PluginTest : public CalcFixture {
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // RTLD_NOW resolves all of the library's symbols at load, so an unresolved one fails here,
        // with dlerror() giving the reason.
        library = dlopen(TALVORA_PROGRAM_DIR "/CONTROLS/FANUC16IT/Fanuc16iTCalc.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        calculo = reinterpret_cast<CalculoFunction>(dlsym(library, "Calculo"));
        cancelar = reinterpret_cast<CancelarFunction>(dlsym(library, "Cancelar"));
        ASSERT_NE(calculo, nullptr);
        ASSERT_NE(cancelar, nullptr);
    }
    void TearDown() override
    {
        if (library) dlclose(library);
        CalcFixture::TearDown();
    }

    // Writes the program to P.nc and passes the origin array and a pointer to its record count as
    // integers. With a count of 8 and 24 floats, each record holds 3 floats, so record r starts at
    // index 3*r.
    int callCalculo(const std::string& program, float* origins)
    {
        writeText(folder / "P.nc", program);
        // Passed by address, so it must live until calculo returns; it does, since the call is
        // synchronous.
        std::intptr_t count = 8;
        return calculo((folder / "P.nc").c_str(), (folder / "P.$$$").c_str(), 2,
                       reinterpret_cast<std::intptr_t>(origins), reinterpret_cast<std::intptr_t>(&count));
    }

    void* library = nullptr;
    CalculoFunction calculo = nullptr;
    CancelarFunction cancelar = nullptr;
};

TEST_F(PluginTest, OriginsGoInAndComeBack)
{
    // Record 2 (G55) starts at index 6 and record 7 at index 21.
    float origins[24] = {};
    origins[6] = 1;   // G55: x
    origins[8] = -50; //       z
    origins[21] = 7;  // record 7 is carried unchanged
    ASSERT_EQ(callCalculo("G10 P0 X5 Z-10\nG55\nG0 X10\n", origins), 0) << errors();
    // G10 P0 X5 Z-10 comes back in record 0 as -5 and 10.
    EXPECT_FLOAT_EQ(origins[0], -5);
    EXPECT_FLOAT_EQ(origins[2], 10);
    EXPECT_FLOAT_EQ(origins[6], 1);
    EXPECT_FLOAT_EQ(origins[21], 7);
    // Origin changes keep the written tool position; X10 is then 5 in radius from the G55 origin.
    EXPECT_NE(work().find("\r\n    6.0000         0.0000\r\n"), std::string::npos) << work();
}

// Two identical calls with the same origins must give byte-identical work files, so nothing
// carries over between calls.
TEST_F(PluginTest, EveryCallCalculatesAfresh)
{
    float origins[24] = {};
    ASSERT_EQ(callCalculo("G0 X10\n", origins), 0);
    const std::string first = work();
    ASSERT_EQ(callCalculo("G0 X10\n", origins), 0);
    EXPECT_EQ(work(), first);
    EXPECT_NE(first.find("    5.0000"), std::string::npos);
}

TEST_F(PluginTest, CancelarStopsAnEndlessLoop)
{
    float origins[24] = {};
    // The endless GOTO runs on its own thread while this thread keeps calling Cancelar.
    auto result = std::async(std::launch::async, [&] { return callCalculo("N10 #1=#1+1\nGOTO 10\n", origins); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 50 ms and cancels again each time, giving up after 20 seconds.
    while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the calculation did not stop";
        EXPECT_EQ(cancelar(), 0);
    }
    // A cancelled run returns 0 and leaves no error records.
    EXPECT_EQ(result.get(), 0);
    EXPECT_FALSE(hasErrors());
}

TEST_F(PluginTest, NullArgumentsAreRefused)
{
    // Null paths are refused with 1; null origin and count pointers with valid paths still
    // calculate and return 0.
    EXPECT_EQ(calculo(nullptr, nullptr, 2, 0, 0), 1);
    writeText(folder / "P.nc", "G0 X10\n");
    EXPECT_EQ(calculo((folder / "P.nc").c_str(), (folder / "P.$$$").c_str(), 2, 0, 0), 0);
}

} // namespace
} // namespace talvora::fanuc::test
