/*
 * Gives each test its own scratch folder under the system temp directory, named after suite and
 * test. It copies the bundled program folder there and points TALVORA_PROGRAM_FOLDER and
 * XDG_CONFIG_HOME at that copy and at a user settings folder inside it. TearDown clears both
 * variables and the whole folder.
 */
#include "project_fixture.h"

#include "common/TextHelpers.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

void ProjectTest::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("talvora_project_" + std::string(info->test_suite_name()) + "_" + info->name());
    // Removes leftovers of an earlier run of the same test before recreating the folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    programDir = dir / "program folder";
    fs::copy(fs::path(TALVORA_TEST_DATA) / "data" / "programfolder", programDir, fs::copy_options::recursive);
    ::setenv("TALVORA_PROGRAM_FOLDER", programDir.c_str(), 1);
    userDir = dir / "user settings";
    ::setenv("XDG_CONFIG_HOME", userDir.c_str(), 1);
}

void ProjectTest::TearDown()
{
    ::unsetenv("TALVORA_PROGRAM_FOLDER");
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir);
}

fs::path ProjectTest::copyExample(const std::string& folder, const std::string& name)
{
    const fs::path source = fs::path(TALVORA_SOURCE_DIR) / "resources" / "Plantillas" / folder;
    // The target path contains a blank and a number, so blank handling in paths is exercised.
    const fs::path target = dir / "curso 2026" / folder;
    fs::create_directories(target);
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return target / (name + ".prj");
}

void ProjectTest::write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // Binary mode keeps the given line endings, so CRLF and LF inputs reach the readers unchanged.
    std::ofstream(file, std::ios::binary) << text;
}

std::string slurp(const fs::path& file) { return talvora::readFile(file); }
