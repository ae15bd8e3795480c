// talvora-sim as a new user tries it: what is not a project, a program that must come back as it
// was, runs that are killed or overlap, collisions and time limits that say where they happened, and
// the command line's own texts.
#include "sim_runner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

using CommandLine = SimFixture;

TEST_F(CommandLine, RefusesWhatIsNotAProjectAndCreatesNothing)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    std::ofstream(project_ / "Binario.prj", std::ios::binary) << std::string("\x7f"
                                                                             "ELF\x02\x01\0\0[MAQUINA]\n",
                                                                             14);
    std::ofstream(project_ / "Notas.prj", std::ios::binary) << "Lista de la compra\r\n[Otra]\r\nA=1\r\n";
    const std::vector<std::string> before = filesLeft();
    struct Case {
        fs::path file;
        std::string expected;
    };
    const Case cases[] = {
        {project_ / "PlacaFresa.nc", "Only projects (.prj) and demonstrations (.dem) can be simulated"},
        {project_ / "PlacaFresa.txt", "Only projects (.prj) and demonstrations (.dem) can be simulated"},
        {project_ / "Binario.prj", "is not a project file"},
        {project_ / "Notas.prj", "is not a project file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        const SimRun run = this->run(quoted(c.file) + " --language 2");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.file.string()), std::string::npos) << run.output;
        EXPECT_EQ(filesLeft(), before);
    }
    EXPECT_EQ(run(quoted(prj) + " --language 2").exitCode, 0);
}

TEST_F(CommandLine, TheProgramFileComesBackUntouched)
{
    // LF line ends, as a Linux editor writes them, and an old modification time.
    const std::string program = "%\nN10 G90 G17 G71 G94\nN20 T1 D1\nN30 M06\nN40 S1500 M03\nN50 G00 X0 Y0 Z5\n"
                                "N60 G01 Z-1 F100\nN70 G01 X20\nN80 G00 Z5\nN90 M30\n";
    const fs::path prj = millProject(program);
    const fs::path nc = fs::path(prj).replace_extension(".nc");
    const auto old = fs::last_write_time(nc) - std::chrono::hours(24 * 30);
    fs::last_write_time(nc, old);
    struct stat before {};
    ASSERT_EQ(::stat(nc.c_str(), &before), 0);
    for (const char* options : {"", " --from-line 3", " --from-line 99"}) {
        SCOPED_TRACE(options);
        const SimRun run = this->run(quoted(prj) + " --language 2" + options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        struct stat after {};
        ASSERT_EQ(::stat(nc.c_str(), &after), 0);
        EXPECT_EQ(readBytes(nc), program);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(fs::last_write_time(nc), old);
        // A first line beyond the program is the program's first line.
        EXPECT_NE(run.output.find(std::string("First line: ") + (options == std::string(" --from-line 3") ? "3" : "1")),
                  std::string::npos)
            << run.output;
    }
}

TEST_F(CommandLine, OverlappingAndKilledRunsLeaveTheProgramWhole)
{
    std::ofstream(program_ / "CONTROLS" / "TESTCTL" / "Control.ini", std::ios::binary | std::ios::trunc)
        << "[CONTROL]\nAnal=TestPlugin.so\nCalc=TestPlugin.so\nProc=../8050M/Proc8050M.so\n";
    // The test calculator never ends on STUCK and ignores cancel requests.
    const std::string program = "%\nG0 X0\nG1 X5 F100\nSTUCK\nG0 X9\n";
    const fs::path prj = millProject(program, "TESTCTL");
    const pid_t first =
        start({prj.string(), "--language", "2", "--timeout", "60"}, project_.parent_path() / "first.log");
    ASSERT_GT(first, 0);
    // Wait until the first run calculates.
    const fs::path calculating = project_ / "ferrores.$$$";
    for (int i = 0; i < 200 && !fs::exists(calculating); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(calculating));

    const SimRun second = run(quoted(prj) + " --language 2 --from-line 2");
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_NE(second.output.find("The project " + prj.string() + " is open in another simulation"), std::string::npos)
        << second.output;

    // Killed as power loss would: the whole process group at once.
    ::kill(-first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), program);

    // The lock died with its process: the next run gets to calculate (and is cancelled at its limit).
    const SimRun third = run(quoted(prj) + " --language 2 --timeout 1");
    EXPECT_EQ(third.exitCode, 2) << third.output;
    EXPECT_NE(third.output.find("Calculation cancelled"), std::string::npos) << third.output;
    EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), program);
}

TEST_F(CommandLine, CollisionsAreListedWithTheirProgramLines)
{
    const std::string program = "%\r\nN10 G90 G17 G71 G94\r\nN20 T1 D1\r\nN30 M06\r\nN40 S1500 M03\r\n"
                                "N50 G00 G43 X30 Y30 Z5\r\nN60 G00 Z-3\r\nN70 G00 Z20\r\nN80 M30\r\n";
    const fs::path prj = millProject(program);
    for (const char* options : {"", " --from-line 4"}) {
        SCOPED_TRACE(options);
        const SimRun run = this->run(quoted(prj) + " --language 2" + options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Collisions: 1\n  Line 6: rapid move into the stock\n"), std::string::npos)
            << run.output;
    }
}

TEST_F(CommandLine, SettingsAreTheUsersAndTextsTheLanguageFilesOwn)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    const std::string shipped = readBytes(program_ / "System" / "Config.ini");
    const SimRun spanish = run(quoted(prj) + " --language 1");
    EXPECT_EQ(spanish.exitCode, 0) << spanish.output;
    EXPECT_NE(spanish.output.find("Bloques: "), std::string::npos) << spanish.output;
    EXPECT_NE(spanish.output.find("Colisiones: 0"), std::string::npos) << spanish.output;
    EXPECT_EQ(spanish.output.find("Blocks"), std::string::npos) << spanish.output;
    // The shared program folder is not written; the engine's settings of this user name the jobs folder.
    EXPECT_EQ(readBytes(program_ / "System" / "Config.ini"), shipped);
    const std::string own = readBytes(fs::path(std::getenv("XDG_CONFIG_HOME")) / "talvora" / "System" / "Config.ini");
    EXPECT_NE(own.find("JobsPath = " + project_.string().replace(project_.string().find(' '), 1, "*")),
              std::string::npos)
        << own;

    const SimRun badOption = run("--nada x.prj --language 1");
    EXPECT_EQ(badOption.exitCode, 2);
    EXPECT_NE(badOption.output.find("opción desconocida --nada"), std::string::npos) << badOption.output;
    EXPECT_NE(badOption.output.find("uso: talvora-sim"), std::string::npos) << badOption.output;

    // Without a display the picture cannot be drawn: the user is told how to get one, before any work.
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::unsetenv("DISPLAY");
    const SimRun headless = run(quoted(prj) + " --language 2 --image " + quoted(project_ / "x.png"));
    if (display) ::setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_EQ(headless.exitCode, 2) << headless.output;
    EXPECT_NE(headless.output.find("xvfb-run -a talvora-sim"), std::string::npos) << headless.output;
    EXPECT_FALSE(fs::exists(project_ / "x.png"));
}

TEST_F(CommandLine, ATimeLimitSaysWhereTheCalculationStood)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    // A loop without an end, as a student writes by mistake.
    std::ofstream(fs::path(prj).replace_extension(".nc"), std::ios::binary | std::ios::trunc)
        << "%\r\nO1000\r\nN1 G21 G40 G99\r\nN2 T0101\r\nN3 G97 S500 M03\r\nN10 G00 X50. Z2.\r\n"
           "N11 G01 X40. F0.2\r\nN12 GOTO 10\r\n";
    const SimRun run = runOnTerminal(quoted(prj) + " --language 2 --timeout 2");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Calculating: "), std::string::npos) << "progress on a terminal\n" << run.output;
    const std::string stopped = "The calculation was stopped at the time limit of 2 s, at program line ";
    const size_t at = run.output.find(stopped);
    ASSERT_NE(at, std::string::npos) << run.output;
    const int line = std::atoi(run.output.c_str() + at + stopped.size());
    EXPECT_GE(line, 5) << "a line of the loop";
    EXPECT_LE(line, 7) << "a line of the loop";
    EXPECT_NE(run.output.find("The option --timeout S raises the limit"), std::string::npos) << run.output;
}

TEST_F(CommandLine, AFullDiskNamesTheFileAndLeavesTheProgramWhole)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    const std::string program = readBytes(fs::path(prj).replace_extension(".nc"));
    // Every write to the calculated program fails as on a full disk.
    const fs::path work = fs::path(prj).replace_extension(".$$$");
    fs::create_symlink("/dev/full", work);
    const SimRun run = this->run(quoted(prj) + " --language 2");
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cannot write " + work.string() + ": No space left on device"), std::string::npos)
        << run.output;
    EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), program);
    EXPECT_FALSE(fs::exists(fs::path(prj).replace_extension(".cnc")));
}

} // namespace
