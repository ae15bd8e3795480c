// A simulation session on real projects with the real plug-ins and engine: the path points collected
// as the job plays, and a demonstration project played from the files shipped with it.
#include "sim_runner.h"

#include "pipeline/SeguimientoEstado.h"
#include "pipeline/SesionSimulacion.h"
#include "pipeline/TNSEE_PDR.h"
#include "pipeline/VentanaCalculo.h"
#include "project/TPRJ.h"

#include "common/Paths.h"
#include "common/Texts.h"
#include "engine/PdrApi.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;
using namespace std::chrono_literals;

namespace {

class ErroresRecogidos : public VentanaErrores {
public:
    void Mostrar(const std::string& titulo, const std::vector<std::string>& lineas) override
    {
        texto += titulo + "\n";
        for (const std::string& linea : lineas) texto += "  " + linea + "\n";
    }
    std::string texto;
};

std::vector<PuntoTrayectoria> pointsOf(const fs::path& file)
{
    std::vector<PuntoTrayectoria> points;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    PuntoTrayectoria point;
    while (std::getline(in, line))
        if (LeerPuntoTrayectoria(line, point)) points.push_back(point);
    return points;
}

// The first `count` points of `all`, as line, kind and position.
bool samePoints(const std::vector<PuntoTrayectoria>& seen, const std::vector<PuntoTrayectoria>& all)
{
    if (seen.size() > all.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i) {
        const PuntoTrayectoria &a = seen[i], &b = all[i];
        if (a.linea != b.linea || a.tipo != b.tipo || a.x != b.x || a.y != b.y || a.z != b.z) return false;
    }
    return true;
}

class SessionTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        ::setenv("TALVORA_PROGRAM_FOLDER", program_.c_str(), 1);
        CargarIdioma(program_ / "Language.sib", 2);
    }
    void TearDown() override
    {
        ::unsetenv("TALVORA_PROGRAM_FOLDER");
        SimFixture::TearDown();
    }
    fs::path work(const fs::path& project, const std::string& extension) const
    {
        return withExtension(project, extension);
    }

    EsperaSinVentana wait_{60s};
    ErroresRecogidos errors_;
};

TEST_F(SessionTest, FollowingCollectsThePathPointsAsTheJobPlays)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    TPRJ project;
    project.Cargar(prj);
    TNSEE_PDR engine(programFolder());
    SesionSimulacion session(engine, wait_, errors_);
    ASSERT_TRUE(session.AbrirSimulacion(prj, project)) << errors_.texto;
    const std::vector<PuntoTrayectoria> real = pointsOf(work(prj, ".trr")), theoretical = pointsOf(work(prj, ".trt"));
    ASSERT_GT(real.size(), 20u);
    ASSERT_GT(theoretical.size(), 20u);
    const SeguimientoEstado& follower = *session.seguimiento();

    // At every status report the overlays hold the points played so far, in the files' order.
    std::vector<size_t> counts;
    bool inOrder = true;
    const auto followed = engine.alInforme;
    engine.alInforme = [&](const InformeEstado& report) {
        followed(report);
        inOrder =
            inOrder && samePoints(follower.puntosReales(), real) && samePoints(follower.puntosTeoricos(), theoretical);
        counts.push_back(follower.puntosReales().size());
    };
    EXPECT_EQ(session.Arrancar(nullptr), pdr::played::Ended);
    EXPECT_TRUE(inOrder);
    ASSERT_GT(counts.size(), 20u);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_GT(std::count_if(counts.begin(), counts.end(), [&](size_t n) { return n > 0 && n < real.size(); }), 10);
    // Played to the end, every point of both files has arrived.
    EXPECT_EQ(follower.puntosReales().size(), real.size());
    EXPECT_EQ(follower.puntosTeoricos().size(), theoretical.size());
    EXPECT_EQ(follower.progresoTrabajo(), 100);
}

// The point files only feed the path overlays: when the converter cannot run, the failure is
// shown and the job still opens and plays, without overlay points.
TEST_F(SessionTest, FailedPathConversionIsShownAndTheJobStillPlays)
{
    const fs::path converter = program_ / "RvptoTry.so", kept = program_ / "RvptoTry.so.kept";
    fs::rename(converter, kept);
    struct Restore {
        fs::path from, to;
        ~Restore() { fs::rename(from, to); }
    } restore{kept, converter};
    std::ofstream(converter, std::ios::binary) << "not a library";
    std::vector<std::string> notices;
    FijarAvisador([&](const std::string& text) { notices.push_back(text); });

    const fs::path prj = copyExample("Torno/EjeTorno");
    TPRJ project;
    project.Cargar(prj);
    TNSEE_PDR engine(programFolder());
    SesionSimulacion session(engine, wait_, errors_);
    const bool opened = session.AbrirSimulacion(prj, project);
    FijarAvisador(nullptr);
    ASSERT_TRUE(opened) << errors_.texto;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("RvptoTry.so"), std::string::npos) << notices[0];
    EXPECT_EQ(session.Arrancar(nullptr), pdr::played::Ended);
    EXPECT_TRUE(session.seguimiento()->puntosReales().empty());
}

TEST_F(SessionTest, OpeningRemovesTheChangeMarkerWhateverTheOutcome)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    for (const bool faulty : {false, true}) {
        if (faulty) std::ofstream(work(prj, ".nc"), std::ios::trunc) << "G0 X10 Z10\ng1 x5\n";
        std::ofstream(work(prj, ".syn")).flush();
        TPRJ project;
        project.Cargar(prj);
        TNSEE_PDR engine(programFolder());
        SesionSimulacion session(engine, wait_, errors_);
        EXPECT_EQ(session.AbrirSimulacion(prj, project), !faulty) << errors_.texto;
        EXPECT_FALSE(fs::exists(work(prj, ".syn"))) << (faulty ? "faulty program" : "clean program");
    }
}

TEST_F(SessionTest, DemonstrationPlaysItsOwnStreamAndKeepsItsFiles)
{
    // A demonstration is shipped with the files of a run: made here from a run of the lathe example.
    const fs::path prj = copyExample("Torno/EjeTorno");
    const fs::path demo = work(prj, ".dem"), stream = project_ / "EjeTorno-01.rvp";
    const fs::path kept = project_.parent_path() / (project_.filename().string() + "-kept");
    fs::create_directories(kept);
    int moves = 0;
    {
        TPRJ project;
        project.Cargar(prj);
        TNSEE_PDR engine(programFolder());
        SesionSimulacion session(engine, wait_, errors_);
        ASSERT_TRUE(session.AbrirSimulacion(prj, project)) << errors_.texto;
        fs::copy_file(work(prj, ".rvp"), stream);
        for (const char* extension : {".$$$", ".trr", ".trt"}) fs::copy_file(work(prj, extension), kept / extension);
        ASSERT_EQ(session.Arrancar(nullptr), pdr::played::Ended);
        moves = session.ultimoInforme().total;
    }
    for (const char* extension : {".$$$", ".trr", ".trt"}) fs::rename(kept / extension, work(prj, extension));
    fs::remove(kept);
    fs::rename(prj, demo);
    // A program the analyser would refuse: the demonstration never analyses, calculates or processes.
    const std::string program = "%\r\nN10 G01 X1..2 Z0\r\n";
    std::ofstream(work(prj, ".nc"), std::ios::binary | std::ios::trunc) << program;
    const std::vector<PuntoTrayectoria> real = pointsOf(work(prj, ".trr"));

    std::vector<std::string> files;
    {
        TPRJ project;
        project.Cargar(demo);
        TNSEE_PDR engine(programFolder());
        SesionSimulacion session(engine, wait_, errors_);
        ASSERT_TRUE(session.AbrirSimulacion(demo, project)) << errors_.texto;
        EXPECT_NE(readBytes(work(prj, ".job")).find("RVP File: EjeTorno-01.rvp\r\n"), std::string::npos);
        EXPECT_EQ(session.Arrancar(nullptr), pdr::played::Ended);
        EXPECT_EQ(session.ultimoInforme().total, moves);
        EXPECT_GT(session.seguimiento()->bloquesLeidos(), 0);
        EXPECT_EQ(session.seguimiento()->puntosReales().size(), real.size());
        // Reopened for a whole run, it is still the demonstration.
        EXPECT_TRUE(session.RecalcularDesdeLinea(1, project)) << errors_.texto;
        EXPECT_EQ(session.Arrancar(nullptr), pdr::played::Ended);
        EXPECT_EQ(session.ultimoInforme().total, moves);
        session.CerrarSimulacion();
        files = filesLeft();
    }
    EXPECT_TRUE(errors_.texto.empty()) << errors_.texto;
    EXPECT_EQ(files, (std::vector<std::string>{"EjeTorno-01.rvp", "EjeTorno.$$$", "EjeTorno.dem", "EjeTorno.job",
                                               "EjeTorno.nc", "EjeTorno.stp", "EjeTorno.trr", "EjeTorno.trt",
                                               "EjeTorno.txt"}));
    EXPECT_EQ(readBytes(work(prj, ".nc")), program);

    // The command line plays it the same way and leaves it as it was.
    const SimRun run = this->run("'" + demo.string() + "' --language 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Moves: " + std::to_string(moves) + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(filesLeft(), files);
    // A demonstration cannot be rebuilt from a later line: it keeps playing its own job.
    const SimRun partial = this->run("'" + demo.string() + "' --language 2 --from-line 2");
    EXPECT_EQ(partial.exitCode, 2) << partial.output;
    EXPECT_NE(partial.output.find("Moves: " + std::to_string(moves) + "\n"), std::string::npos) << partial.output;
    EXPECT_EQ(filesLeft(), files);
}

} // namespace
