/*
 * Sets up a private copy of the program folder under a temporary root named after the process id,
 * then runs talvora-sim on project files copied into a per-test folder. The suite setup builds the
 * shared root_ and program_ paths, points the user settings folder inside the root, and adds a
 * test control folder with two plugin libraries and a message table. Each test gets its own
 * project folder, named after the test, which SetUp creates and TearDown removes. The helpers then
 * copy or rewrite example projects there. They launch the simulator by shell pipe, on a
 * pseudo-terminal, or as a detached spawned process.
 */
#include "sim_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Shared by every test of the suite and set only by SetUpTestSuite, so SetUp and the run helpers
// depend on it having run first.
fs::path SimFixture::root_;
fs::path SimFixture::program_;

// Reads in binary mode so carriage returns survive, which millProject needs when it rewrites a
// .prj line by line.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SimFixture::SetUpTestSuite()
{
    // The process id keeps parallel test binaries apart, and remove_all clears a folder left by an
    // earlier run that had the same id.
    root_ = fs::temp_directory_path() / ("talvora-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // The space in this and the project folder names forces every shell command here to quote the
    // program path.
    program_ = root_ / "program folder";
    fs::create_directories(root_);
    // The user's own settings (the engine's Config.ini among them) stay inside the test's folder.
    ::setenv("XDG_CONFIG_HOME", (root_ / "user settings").c_str(), 1);
    // A recursive copy with default options, which would throw on existing files; the remove_all
    // above keeps the destination empty.
    fs::copy(TALVORA_PROGRAM_DIR, program_, fs::copy_options::recursive);
    // A control whose calculator is the fault-injecting test library.
    const fs::path control = program_ / "CONTROLS" / "TESTCTL";
    fs::create_directories(control);
    fs::copy_file(TALVORA_TEST_PLUGIN, control / "TestPlugin.so");
    fs::copy_file(TALVORA_TEST_PLUGIN_NO_PROCESSOR, control / "NoProcessor.so");
    // A tab-separated table with a header row naming two languages and a single message key with a
    // text in each.
    std::ofstream(control / "TESTCTL.sib", std::ios::binary)
        << "#sib\tEspañol\tEnglish\nTESTCTL_ERR_7\tSin avance\tNo feed\n";
}

void SimFixture::TearDownTestSuite()
{
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root_);
}

void SimFixture::SetUp()
{
    // Removed before creation so a rerun of the same test starts from an empty folder.
    project_ = root_ / "my jobs" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(project_);
    fs::create_directories(project_);
}

void SimFixture::TearDown()
{
    // A failed test keeps its project folder for inspection.
    if (!HasFailure()) fs::remove_all(project_);
}

fs::path SimFixture::copyExample(const std::string& example)
{
    const fs::path source = program_ / "Plantillas" / example;
    // All three files must exist beside the example. Because copy_file fails on an existing
    // target, copying the same example twice in one test throws.
    for (const char* extension : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(source).concat(extension), project_ / fs::path(source).filename().concat(extension));
    return project_ / fs::path(source).filename().concat(".prj");
}

fs::path SimFixture::millProject(const std::string& program, const std::string& control)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    std::string text = readBytes(prj);
    // The .prj must contain this key; otherwise find yields npos and replace throws.
    const size_t at = text.find("ControlText = ");
    // Replaces up to the newline and writes back "\r", so "ControlText = 8050M\r\n" becomes
    // "ControlText = TESTCTL\r\n" with its CRLF ending kept.
    text.replace(at, text.find('\n', at) - at, "ControlText = " + control + "\r");
    std::ofstream(prj, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(project_ / "PlacaFresa.nc", std::ios::binary | std::ios::trunc) << program;
    return prj;
}

namespace {

// If popen fails, the default SimRun comes back, with exit code -1 and empty output. Otherwise it
// reads until end of output, and pclose waits for the shell. A process that did not exit normally
// also maps to -1.
SimRun runCommand(const std::string& command)
{
    SimRun result;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

SimRun SimFixture::run(const std::string& arguments) const
{
    // Only the program path is quoted; arguments reach the shell as written, so callers quote
    // their own. Standard error is merged into the captured output.
    return runCommand("'" + (program_ / "talvora-sim").string() + "' " + arguments + " 2>&1");
}

SimRun SimFixture::runOnTerminal(const std::string& arguments) const
{
    // script(1) runs the command on a pseudo-terminal and passes on its exit status.
    return runCommand("script -qec \"'" + (program_ / "talvora-sim").string() + "' " + arguments + "\" /dev/null 2>&1");
}

pid_t SimFixture::start(const std::vector<std::string>& arguments, const fs::path& log) const
{
    const std::string program = (program_ / "talvora-sim").string();
    // posix_spawn takes non-const char pointers. The strings behind them live until this method
    // returns, past the spawn call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is opened as the child's standard output first, so the dup2 that follows makes
    // standard error write to the same log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Process group 0 makes the child lead a new group with its own id, so the caller can signal
    // it and any children together.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    // posix_spawn reports failure through its return value; the child inherits environ, including
    // XDG_CONFIG_HOME set by the suite.
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

std::vector<std::string> SimFixture::filesLeft() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(project_)) names.push_back(entry.path().filename().string());
    // Sorted so comparisons do not depend on directory iteration order.
    std::sort(names.begin(), names.end());
    return names;
}
