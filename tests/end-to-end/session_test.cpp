// The session controller on real projects with the real plug-ins and engine: its states and what it
// refuses, play-back in slices and how fast a stop arrives, the path points collected as the job plays,
// a demonstration played from the files shipped with it, and a program an interrupted run left aside.
#include "sim_runner.h"

#include "pipeline/ControladorSesion.h"
#include "pipeline/SeguimientoEstado.h"
#include "pipeline/TNSEE_PDR.h"

#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "engine/PdrApi.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace talvora;
using namespace std::chrono_literals;

namespace {

// Everything the session reports, as a window would see it.
class Registro : public ObservadorSesion {
public:
    void CambioEstado(EstadoSesion estado) override { estados.push_back(estado); }
    void Informe(const InformeEstado& informe, const SeguimientoEstado* seguimiento) override
    {
        ++informes;
        if (alInforme) alInforme(informe, seguimiento);
    }
    void EventoMotor(int evento, const std::string& texto) override { eventos.emplace_back(evento, texto); }
    void Aviso(const std::string& texto) override { avisos.push_back(texto); }
    void ErroresPrograma(const std::string& titulo, const std::vector<std::string>& lineas) override
    {
        errores += titulo + "\n";
        for (const std::string& linea : lineas) errores += "  " + linea + "\n";
    }

    std::vector<EstadoSesion> estados;
    int informes = 0;
    std::vector<std::pair<int, std::string>> eventos;
    std::vector<std::string> avisos;
    std::string errores;
    std::function<void(const InformeEstado&, const SeguimientoEstado*)> alInforme;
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
    // Plays in slices until the job ends or stops.
    static Respuesta playToEnd(ControladorSesion& session)
    {
        Respuesta answer = session.Arrancar();
        while (answer.hecho() && session.estado() == EstadoSesion::Reproduciendo) answer = session.Reproducir(50ms);
        return answer;
    }

    Registro seen_;
};

TEST_F(SessionTest, CommandsAreRefusedOutsideTheirStates)
{
    using S = EstadoSesion;
    const fs::path prj = copyExample("Torno/EjeTorno");
    TNSEE_PDR engine(programFolder());
    ControladorSesion session(engine, seen_);
    auto refused = [&](const Respuesta& answer) { return answer.tipo == Respuesta::Tipo::Rechazada; };

    // No project: only opening.
    EXPECT_TRUE(refused(session.Arrancar()));
    EXPECT_TRUE(refused(session.Parar()));
    EXPECT_TRUE(refused(session.Abortar()));
    EXPECT_TRUE(refused(session.Paso(1)));
    EXPECT_TRUE(refused(session.DesdeLinea(2)));
    EXPECT_TRUE(refused(session.Reconstruir()));
    EXPECT_TRUE(refused(session.Cerrar()));
    EXPECT_TRUE(refused(session.Reproducir(10ms)));
    const Respuesta notPlaying = session.Parar();
    EXPECT_NE(notPlaying.texto.find(Mensaje(msg::EstadoSinProyecto)), std::string::npos) << notPlaying.texto;

    ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
    EXPECT_EQ(seen_.estados, (std::vector<S>{S::Abriendo, S::Cargado}));
    EXPECT_TRUE(refused(session.Parar()));
    EXPECT_TRUE(refused(session.Abortar())) << "nothing played yet";

    ASSERT_TRUE(session.Arrancar().hecho());
    EXPECT_EQ(session.estado(), S::Reproduciendo);
    ASSERT_TRUE(session.Reproducir(30ms).hecho());
    EXPECT_EQ(session.estado(), S::Reproduciendo) << "a slice returns and play-back goes on";
    // While it plays the job cannot be closed, replaced or rebuilt under the engine.
    EXPECT_TRUE(refused(session.Cerrar()));
    EXPECT_TRUE(refused(session.Abrir(prj)));
    EXPECT_TRUE(refused(session.DesdeLinea(3)));
    EXPECT_TRUE(refused(session.Arrancar()));
    EXPECT_TRUE(session.Parar().hecho());
    EXPECT_EQ(session.estado(), S::Parado);
    EXPECT_TRUE(refused(session.Reproducir(10ms)));
    EXPECT_TRUE(session.Abortar().hecho());
    EXPECT_EQ(session.estado(), S::Abortado);
    EXPECT_TRUE(refused(session.Abortar()));

    // Aborted, the next start plays the whole job from its start.
    const Respuesta played = playToEnd(session);
    EXPECT_TRUE(played.hecho()) << played.texto;
    EXPECT_EQ(session.estado(), S::Terminado);
    EXPECT_EQ(session.progreso(), 100);
    EXPECT_TRUE(session.Cerrar().hecho());
    EXPECT_EQ(session.estado(), S::SinProyecto);
    EXPECT_TRUE(refused(session.Cerrar()));
}

TEST_F(SessionTest, AStopAskedWhilePlayingArrivesWithinOneHundredMilliseconds)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    TNSEE_PDR engine(programFolder());
    ControladorSesion session(engine, seen_);
    ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
    session.FijarVelocidad(50); // the job takes seconds
    using clock = std::chrono::steady_clock;
    std::optional<clock::time_point> asked;
    Respuesta closeWhilePlaying;
    seen_.alInforme = [&](const InformeEstado& informe, const SeguimientoEstado*) {
        if (asked || informe.progreso < 3) return;
        // Asked from inside the engine's work, as a window's stop button is.
        closeWhilePlaying = session.Cerrar();
        asked = clock::now();
        EXPECT_TRUE(session.Parar().hecho());
    };
    ASSERT_TRUE(session.Arrancar().hecho());
    // Long slices: the stop must not wait for the slice to end.
    while (session.estado() == EstadoSesion::Reproduciendo) ASSERT_TRUE(session.Reproducir(2s).hecho());
    ASSERT_TRUE(asked);
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - *asked);
    EXPECT_EQ(session.estado(), EstadoSesion::Parado);
    EXPECT_LT(late.count(), 100);
    EXPECT_EQ(closeWhilePlaying.tipo, Respuesta::Tipo::Rechazada);
    EXPECT_LT(session.progreso(), 100);

    // Stopped, it resumes where it stood.
    const int before = session.ultimoInforme().progreso;
    session.FijarVelocidad(100);
    EXPECT_TRUE(playToEnd(session).hecho());
    EXPECT_EQ(session.estado(), EstadoSesion::Terminado);
    EXPECT_GT(session.ultimoInforme().progreso, before);
}

TEST_F(SessionTest, FollowingCollectsThePathPointsAsTheJobPlays)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    TNSEE_PDR engine(programFolder());
    ControladorSesion session(engine, seen_);
    ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
    const std::vector<PuntoTrayectoria> real = pointsOf(work(prj, ".trr")), theoretical = pointsOf(work(prj, ".trt"));
    ASSERT_GT(real.size(), 20u);
    ASSERT_GT(theoretical.size(), 20u);
    const SeguimientoEstado& follower = *session.seguimiento();

    // At every status report the overlays hold the points played so far, in the files' order.
    std::vector<size_t> counts;
    bool inOrder = true;
    seen_.alInforme = [&](const InformeEstado&, const SeguimientoEstado*) {
        inOrder =
            inOrder && samePoints(follower.puntosReales(), real) && samePoints(follower.puntosTeoricos(), theoretical);
        counts.push_back(follower.puntosReales().size());
    };
    EXPECT_TRUE(playToEnd(session).hecho());
    EXPECT_EQ(session.estado(), EstadoSesion::Terminado);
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

    const fs::path prj = copyExample("Torno/EjeTorno");
    TNSEE_PDR engine(programFolder());
    ControladorSesion session(engine, seen_);
    ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
    ASSERT_EQ(seen_.avisos.size(), 1u);
    EXPECT_NE(seen_.avisos[0].find("RvptoTry.so"), std::string::npos) << seen_.avisos[0];
    EXPECT_TRUE(playToEnd(session).hecho());
    EXPECT_TRUE(session.seguimiento()->puntosReales().empty());
}

TEST_F(SessionTest, OpeningRemovesTheChangeMarkerWhateverTheOutcome)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    for (const bool faulty : {false, true}) {
        if (faulty) std::ofstream(work(prj, ".nc"), std::ios::trunc) << "G0 X10 Z10\ng1 x5\n";
        std::ofstream(work(prj, ".syn")).flush();
        TNSEE_PDR engine(programFolder());
        ControladorSesion session(engine, seen_);
        EXPECT_EQ(session.Abrir(prj).tipo, faulty ? Respuesta::Tipo::ErroresPrograma : Respuesta::Tipo::Hecho)
            << seen_.errores;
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
        TNSEE_PDR engine(programFolder());
        ControladorSesion session(engine, seen_);
        ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
        fs::copy_file(work(prj, ".rvp"), stream);
        for (const char* extension : {".$$$", ".trr", ".trt"}) fs::copy_file(work(prj, extension), kept / extension);
        ASSERT_TRUE(playToEnd(session).hecho());
        moves = session.ultimoInforme().total;
    }
    for (const char* extension : {".$$$", ".trr", ".trt"}) fs::rename(kept / extension, work(prj, extension));
    fs::remove(kept);
    fs::rename(prj, demo);
    // A program the analyser would refuse: the demonstration never analyses, calculates or processes.
    const std::string program = "%\r\nN10 G01 X1..2 Z0\r\nN20 G00 X5\r\nN30 M30\r\n";
    std::ofstream(work(prj, ".nc"), std::ios::binary | std::ios::trunc) << program;
    const std::vector<PuntoTrayectoria> real = pointsOf(work(prj, ".trr"));

    std::vector<std::string> files;
    {
        TNSEE_PDR engine(programFolder());
        ControladorSesion session(engine, seen_);
        ASSERT_TRUE(session.Abrir(demo).hecho()) << seen_.errores;
        EXPECT_NE(readBytes(work(prj, ".job")).find("RVP File: EjeTorno-01.rvp\r\n"), std::string::npos);
        EXPECT_TRUE(playToEnd(session).hecho());
        EXPECT_EQ(session.ultimoInforme().total, moves);
        EXPECT_GT(session.seguimiento()->bloquesLeidos(), 0);
        EXPECT_EQ(session.seguimiento()->puntosReales().size(), real.size());
        // Rebuilt for a whole run, it is still the demonstration.
        EXPECT_TRUE(session.Reconstruir().hecho()) << seen_.errores;
        EXPECT_TRUE(playToEnd(session).hecho());
        EXPECT_EQ(session.ultimoInforme().total, moves);
        EXPECT_TRUE(session.Cerrar().hecho());
        files = filesLeft();
    }
    EXPECT_TRUE(seen_.errores.empty()) << seen_.errores;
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

TEST_F(SessionTest, AProgramLeftAsideByAnInterruptedRunIsPutBackFirst)
{
    // An older version kept the user's program as P.cnc while the plug-ins read a filtered P.nc; a run
    // killed then left the filtered text in P.nc.
    const fs::path prj = copyExample("Torno/EjeTorno");
    const std::string program = readBytes(work(prj, ".nc"));
    fs::rename(work(prj, ".nc"), work(prj, ".cnc"));
    std::ofstream(work(prj, ".nc"), std::ios::binary) << "%\r\nN90 M30\r\n";
    TNSEE_PDR engine(programFolder());
    ControladorSesion session(engine, seen_);
    ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
    EXPECT_EQ(readBytes(work(prj, ".nc")), program);
    EXPECT_FALSE(fs::exists(work(prj, ".cnc")));
    ASSERT_EQ(seen_.avisos.size(), 1u);
    EXPECT_EQ(seen_.avisos[0], Mensaje(msg::ProgramaRecuperado, {work(prj, ".nc").string()}));
    EXPECT_EQ(session.estado(), EstadoSesion::Cargado);
}

TEST_F(SessionTest, AProjectIsHeldByOneSessionAtATime)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    {
        BloqueoProyecto other; // another session, as another program holds it
        ASSERT_TRUE(other.Tomar(prj));
        TNSEE_PDR engine(programFolder());
        ControladorSesion session(engine, seen_);
        const Respuesta refused = session.Abrir(prj);
        EXPECT_EQ(refused.tipo, Respuesta::Tipo::Rechazada);
        EXPECT_EQ(refused.texto, Mensaje(msg::ProyectoEnUso, {prj.string()}));
        EXPECT_EQ(filesLeft(), (std::vector<std::string>{"EjeTorno.nc", "EjeTorno.prj", "EjeTorno.txt"}))
            << "a refused opening touches nothing";
    }
    TNSEE_PDR engine(programFolder());
    ControladorSesion session(engine, seen_);
    ASSERT_TRUE(session.Abrir(prj).hecho()) << seen_.errores;
    BloqueoProyecto other;
    EXPECT_FALSE(other.Tomar(prj)) << "held while the job is loaded";
    EXPECT_TRUE(session.Cerrar().hecho());
    EXPECT_TRUE(other.Tomar(prj)) << "released on close";
}

} // namespace
