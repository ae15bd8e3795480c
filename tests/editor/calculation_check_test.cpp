// The editor's calculation check through the real plug-in runner and the test control library.
#include "../pipeline/host_fixture.h"
#include "editor/ComprobacionCalculo.h"

#include "common/NumerosMensaje.h"
#include "common/Texts.h"

#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

// Builds on HostFixture, whose project (prj_, project_) and collected notices_ every test here
// reads.
class CalculationCheck : public HostFixture {
protected:
    // Runs the check on the given lines under the fixed name "TEST" with no last argument; the
    // wait comes from the caller so that a test can interrupt it from another thread.
    ResultadoCalculo Comprobar(const std::vector<std::string>& lineas, EsperaLimitada& espera)
    {
        return ComprobarCalculo(prj_, "TEST", lineas, espera, nullptr);
    }
    // Nothing of the check is left in the project's folder.
    void SinRestos()
    {
        // Only the project's own P.prj, P.stp and P.nc and an Editor folder may remain; any other
        // entry fails with its name printed.
        for (const auto& entrada : fs::directory_iterator(project_)) {
            const std::string nombre = entrada.path().filename().string();
            EXPECT_TRUE(nombre == "P.prj" || nombre == "P.stp" || nombre == "P.nc" || nombre == "Editor") << nombre;
        }
        // Editor is tolerated only while it still holds mio.txt, the user's file in the test that
        // makes such a folder; any other Editor left behind fails.
        EXPECT_FALSE(fs::exists(project_ / "Editor") && !fs::exists(project_ / "Editor" / "mio.txt"));
    }
};

TEST_F(CalculationCheck, ListsTheErrorFileByEditAreaLineAndLeavesNothingBehind)
{
    const struct {
        const char* que;
        std::vector<std::string> lineas;
        bool hecho;
        std::vector<std::pair<int, int>> errores; // line, code
    } casos[] = {
        {"clean", {"G0 X0", "", "G1 X10"}, true, {}},
        {"a calculation error, from ferrores.$$$", {"FAIL here", "G0 X0"}, false, {{1, 7}}},
        {"a processing error, from errores.$$$", {"G0 X0", "PFAIL1"}, false, {{0, 11}}},
    };
    // Each case gets a fresh wait with a 30-second limit and a 100 ms step, and the folder is
    // checked after each case, so a leftover is tied to the case that made it.
    for (const auto& caso : casos) {
        EsperaLimitada espera(std::chrono::seconds(30), std::chrono::milliseconds(100), this);
        const ResultadoCalculo r = Comprobar(caso.lineas, espera);
        EXPECT_EQ(r.hecho, caso.hecho) << caso.que;
        std::vector<std::pair<int, int>> errores;
        // Reduced to (line, code) pairs so that one comparison checks count, order and values
        // together.
        for (const ErrorPrograma& e : r.errores) errores.emplace_back(e.linea, e.codigo);
        EXPECT_EQ(errores, caso.errores) << caso.que;
        SinRestos();
    }
}

TEST_F(CalculationCheck, AFolderOfTheUsersNamedEditorIsLeftAlone)
{
    fs::create_directories(project_ / "Editor");
    std::ofstream(project_ / "Editor" / "mio.txt") << "mine";
    EsperaLimitada espera(std::chrono::seconds(30), std::chrono::milliseconds(100), this);
    EXPECT_TRUE(Comprobar({"G0 X0"}, espera).hecho);
    std::ifstream mio(project_ / "Editor" / "mio.txt");
    std::string texto;
    mio >> texto;
    EXPECT_EQ(texto, "mine");
    SinRestos();
}

TEST_F(CalculationCheck, ACrashingOrCancelledCalculatorEndsWithANoticeAndRemovesTheScratchFolder)
{
    {
        EsperaLimitada espera(std::chrono::seconds(30), std::chrono::milliseconds(100), this);
        const ResultadoCalculo r = Comprobar({"CRASH"}, espera);
        EXPECT_FALSE(r.hecho);
        EXPECT_TRUE(r.errores.empty());
        ASSERT_EQ(notices_.size(), 1u);
        // rfind at position 0 is a starts-with test, so the notice may go on after the crash
        // message.
        EXPECT_EQ(notices_[0].rfind(Mensaje(msg::LibreriaCaida), 0), 0u) << notices_[0];
        SinRestos();
    }
    // Cleared so that the next part counts only its own notice.
    notices_.clear();
    // A calculator that ignores Cancel is ended shortly after it.
    EsperaLimitada espera(std::chrono::seconds(30), std::chrono::milliseconds(100), this);
    // Interrumpir is called from another thread after 300 ms while Comprobar blocks this one.
    std::thread cancelar([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        espera.Interrumpir();
    });
    const auto inicio = std::chrono::steady_clock::now();
    const ResultadoCalculo r = Comprobar({"STUCK"}, espera);
    // Joined before the checks, since the thread holds espera by reference.
    cancelar.join();
    EXPECT_FALSE(r.hecho);
    // A bound of 10 s, well under the wait's 30 s limit, shows that the end came from the
    // interruption.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].rfind(Mensaje(msg::CalculoCancelado), 0), 0u) << notices_[0];
    SinRestos();
}

} // namespace
