// talvora-sim on the bundled examples and on faulty programs and controls.
#include "sim_runner.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Wraps the path in single quotes so that a project folder with spaces stays one argument on the
// command line.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Drawing an image needs an X display; without DISPLAY the image options and checks are left out.
bool canRender() { return std::getenv("DISPLAY") != nullptr; }

using EndToEnd = SimFixture;

TEST_F(EndToEnd, BundledExamplesRunCleanlyAndLeaveOnlyTheProject)
{
    struct Case {
        const char* example;
        const char* views;
    };
    for (const Case& c : {Case{"Fresa/PlacaFresa", "4"}, Case{"Torno/EjeTorno", "2"}}) {
        SCOPED_TRACE(c.example);
        const fs::path prj = copyExample(c.example);
        // Taken after the copy, so the comparison below only sees files the run itself leaves
        // behind.
        const std::vector<std::string> before = filesLeft();
        const std::string program = readBytes(fs::path(prj).replace_extension(".nc"));
        const fs::path image = project_.parent_path() / (prj.stem().string() + ".png");
        const std::string imageOption = canRender() ? " --image " + quoted(image) + " --views " + c.views : "";
        const SimRun run = this->run(quoted(prj) + imageOption + " --language 2");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Blocks: "), std::string::npos) << run.output;
        // The word "errors" must not appear anywhere in the output, whichever error heading would
        // carry it.
        EXPECT_EQ(run.output.find("errors"), std::string::npos) << run.output;
        EXPECT_EQ(filesLeft(), before);
        EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), program);
        if (canRender()) {
            // A missing image counts as size 0 and fails the check, instead of letting file_size
            // throw.
            EXPECT_GT(fs::exists(image) ? fs::file_size(image) : 0, 1000u);
            // The image sits beside the project folder, so it is removed here and not by the loop
            // below.
            fs::remove(image);
        }
        // Emptying the project folder lets the next example's before list hold only its own files.
        for (const auto& entry : fs::directory_iterator(project_)) fs::remove(entry.path());
    }
}

TEST_F(EndToEnd, FacingPastTheCentreLeavesNothingToCollideWith)
{
    // The lathe example faces its bar 1 mm short: programmed past the centre, as machinists do,
    // the pass leaves no pip, and the rapid retract along Z meets nothing.
    const fs::path prj = copyExample("Torno/EjeTorno");
    // The whole lathe program is replaced, CRLF line ends included, with a facing pass that ends
    // at X-1.6.
    std::ofstream(fs::path(prj).replace_extension(".nc"), std::ios::binary | std::ios::trunc)
        << "%\r\nO1002\r\nN10 G21 G40 G99 G54\r\nN20 T0101\r\nN30 G97 S1000 M03\r\nN40 G00 X54. Z-1.\r\n"
           "N50 G01 X-1.6 F0.2\r\nN60 G00 Z2.\r\nN70 X100. Z100.\r\nN80 M30\r\n%\r\n";
    const SimRun run = this->run(quoted(prj) + " --language 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Collisions: 0\n"), std::string::npos) << run.output;
}

// Exit code 1 marks a program with errors. The error window's title and the program line in
// parentheses are checked in both languages.
TEST_F(EndToEnd, ProgrammingErrorsOnTheirProgramLines)
{
    const std::string header = "%\r\nN10 G90 G17 G71 G94\r\nN20 T1 D1\r\nN30 M06\r\nN40 S1500 M03\r\n";
    struct Case {
        std::string program;
        std::string options;
        std::string expected; // the error window as printed
    };
    const Case cases[] = {
        {header + "N50 G01 X1..2 F100\r\nN60 M30\r\n", "--language 2", "Syntax errors\n  Line (5)- Malformed number\n"},
        {header + "N50 G01 X1..2 F100\r\nN60 M30\r\n", "--language 1",
         "Errores de sintaxis\n  Línea (5)- Número mal escrito\n"},
        {header + "N50 G00 X0 Y0 Z5\r\nN60 G01 X10 F-5\r\nN70 M30\r\n", "--language 2",
         "Calculation errors\n  Line (6)- Negative feed\n"},
        // Started further down, errors keep the program's own numbering.
        {header + "N50 G00 X0 Y0 Z5\r\nN60 G01 X10 F100\r\nN70 G01 X1..2\r\nN80 M30\r\n", "--language 2 --from-line 5",
         "Syntax errors\n  Line (7)- Malformed number\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + c.options);
        const fs::path prj = millProject(c.program);
        const SimRun run = this->run(quoted(prj) + " " + c.options);
        // Programming errors exit with 1, unlike refused projects or failing controls, which exit
        // with 2.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), c.program);
        // After any of these errors exactly these four files remain, so the runs' work files have
        // been removed.
        EXPECT_EQ(filesLeft(),
                  (std::vector<std::string>{"PlacaFresa.nc", "PlacaFresa.prj", "PlacaFresa.rec", "PlacaFresa.txt"}));
        for (const auto& entry : fs::directory_iterator(project_)) fs::remove(entry.path());
    }
}

TEST_F(EndToEnd, AStrayAddressLetterIsReportedOnItsOwnLine)
{
    // typed for Z-20. in a block of the lathe example's profile.
    const fs::path prj = copyExample("Torno/EjeTorno");
    const fs::path program = fs::path(prj).replace_extension(".nc");
    std::string text = readBytes(program);
    // N130 Z-20. is a block of the profile. Position at+5 is its Z, after the four characters of
    // N130 and the space, and it is replaced by Q.
    const size_t at = text.find("N130 Z-20.");
    ASSERT_NE(at, std::string::npos);
    text[at + 5] = 'Q';
    std::ofstream(program, std::ios::binary | std::ios::trunc) << text;
    const SimRun run = this->run(quoted(prj) + " --language 2");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Syntax errors\n  Line (14)- Address not valid in this block\n"), std::string::npos)
        << run.output;
    // A second "Line (" after the first would mean the stray letter caused more than one error.
    EXPECT_EQ(run.output.find("Line (", run.output.find("Line (") + 1), std::string::npos) << run.output;
}

TEST_F(EndToEnd, FailedPartialRerunPlaysThePreviousJob)
{
    // The test calculator refuses a program that starts with FAIL: the whole program builds, the
    // program from line 2 does not, and the whole job stays and is played.
    std::ofstream(program_ / "CONTROLS" / "TESTCTL" / "Control.ini", std::ios::binary | std::ios::trunc)
        << "[CONTROL]\nAnal=TestPlugin.so\nCalc=TestPlugin.so\nProc=../8050M/Proc8050M.so\n";
    const std::string program = "%\r\nG0 X0\r\nFAIL\r\nG0 X1\r\n";
    const fs::path prj = millProject(program, "TESTCTL");
    const SimRun whole = run(quoted(prj) + " --language 2");
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    const SimRun partial = run(quoted(prj) + " --language 2 --from-line 2");
    EXPECT_EQ(partial.exitCode, 1) << partial.output;
    EXPECT_NE(partial.output.find("Calculation errors\n  Line (2)- No feed\n"), std::string::npos) << partial.output;
    // The summary of the played job is the whole job's.
    EXPECT_NE(partial.output.find(whole.output.substr(whole.output.find("First line"))), std::string::npos)
        << whole.output << "\n---\n"
        << partial.output;
    // Neither the whole run nor the failed partial run changes the program bytes.
    EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), program);
    // A partial run that does build reports its own first line, so the failed rebuild left the
    // project usable.
    const SimRun rebuilt = run(quoted(prj) + " --language 2 --from-line 3");
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    EXPECT_NE(rebuilt.output.find("First line: 3"), std::string::npos) << rebuilt.output;
}

TEST_F(EndToEnd, BadInputNeverCrashes)
{
    // Every case that uses TESTCTL rewrites this folder's Control.ini before it runs.
    const fs::path control = program_ / "CONTROLS" / "TESTCTL";
    struct Case {
        const char* what;
        std::string program;
        std::string controlIni; // for the test control; empty: the 8050M control
        int exitCode;
        std::string expected;
    };
    // Exit code 2 is expected when the control or its libraries cannot be used, or when the
    // calculator crashes or hangs. An empty program exits with 0, and a binary one exits with 1
    // and reports syntax errors.
    const Case cases[] = {
        {"missing control folder", "G0 X0\r\n", "-", 2, "The project's control NOSUCH is not installed"},
        {"missing library", "G0 X0\r\n", "Anal=TestPlugin.so\nCalc=Gone.so\nProc=../8050M/Proc8050M.so\n", 2,
         "Cannot load the library <"},
        {"library outside the program folder", "G0 X0\r\n",
         "Anal=TestPlugin.so\nCalc=../../../TestPlugin.so\nProc=../8050M/Proc8050M.so\n", 2,
         "Cannot load the library <"},
        {"missing export", "G0 X0\r\n", "Anal=TestPlugin.so\nCalc=TestPlugin.so\nProc=NoProcessor.so\n", 2,
         "The library lacks the function <Procesador>"},
        {"crashing calculator", "CRASH\r\n", "Anal=TestPlugin.so\nCalc=TestPlugin.so\nProc=../8050M/Proc8050M.so\n", 2,
         "The control library failed while running"},
        {"hanging calculator", "STUCK\r\n", "Anal=TestPlugin.so\nCalc=TestPlugin.so\nProc=../8050M/Proc8050M.so\n", 2,
         "Calculation cancelled"},
        {"empty program", "", "", 0, "Blocks: 0"},
        {"binary program",
         std::string("\x7f"
                     "ELF\x01\x02\0\0\xff\xfe\r\n\x90\x90",
                     14) +
             "\r\n",
         "", 1, "Syntax errors"},
    };
    fs::copy_file(TALVORA_TEST_PLUGIN, root_ / "TestPlugin.so", fs::copy_options::overwrite_existing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty controlIni picks the bundled 8050M, and "-" names a control with no folder. Any
        // other text becomes the body of TESTCTL's Control.ini, after its [CONTROL] header.
        const std::string controlName = c.controlIni.empty() ? "8050M" : c.controlIni == "-" ? "NOSUCH" : "TESTCTL";
        if (controlName == "TESTCTL")
            std::ofstream(control / "Control.ini", std::ios::binary | std::ios::trunc) << "[CONTROL]\n" << c.controlIni;
        const fs::path prj = millProject(c.program, controlName);
        // The one-second limit is what ends the STUCK case with Calculation cancelled.
        const SimRun run = this->run(quoted(prj) + " --language 2 --timeout 1");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // run.seconds bounds the whole run, so a crash or hang that escaped the time limit would
        // still fail here.
        EXPECT_LT(run.seconds, 20);
        // Even an empty or binary program is left byte for byte as it was written.
        EXPECT_EQ(readBytes(fs::path(prj).replace_extension(".nc")), c.program);
        for (const auto& entry : fs::directory_iterator(project_)) fs::remove(entry.path());
    }
    // A project path that does not exist is refused with exit code 2.
    const SimRun missing = run(quoted(project_ / "Nothing.prj") + " --language 2");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("does not exist"), std::string::npos) << missing.output;
    EXPECT_EQ(run("--views 9 x.prj").exitCode, 2);
}

} // namespace
