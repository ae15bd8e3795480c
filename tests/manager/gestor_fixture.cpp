/*
 * Builds a private environment for each manager test and removes it afterwards. SetUp makes a
 * folder in the temporary folder from the suite name and process id, and copies the chosen parts
 * of the built program folder into its "program" subfolder. It then points the program-folder and
 * XDG variables there, writes a settings file choosing language 2 and loads the texts in that
 * language. TearDown clears the variables and deletes the folder. ejemplo needs SetUp to have run,
 * since it copies into dir_.
 */
#include "gestor_fixture.h"

#include "ejemplo_gestor.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Texts.h"

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

GestorFixture::GestorFixture(std::string nombre, std::vector<std::string> delPrograma)
    : nombre_(std::move(nombre)), delPrograma_(std::move(delPrograma))
{
}

void GestorFixture::SetUp()
{
    dir_ = fs::temp_directory_path() / (nombre_ + std::to_string(::getpid()));
    // Clears any folder left with the same name by an earlier run, so no stale files reach the
    // test.
    fs::remove_all(dir_);
    fs::create_directories(programa());
    for (const std::string& nombre : delPrograma_)
        fs::copy(fs::path(TALVORA_PROGRAM_DIR) / nombre, programa() / nombre, fs::copy_options::recursive);
    fs::create_directories(dir_ / "run");
    // The XDG base directory rules expect the runtime folder to be accessible by its owner alone
    // (mode 0700).
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    ::setenv("TALVORA_PROGRAM_FOLDER", programa().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    IniFile ini;
    ini.write("General", "Language", "2");
    ini.save(userSettingsFile("TLV.ini"));
    // Reads the texts from the source tree's resources, two levels above the test data, in the
    // same language the settings file names.
    CargarIdioma(fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "Language.sib", 2);
}

void GestorFixture::TearDown()
{
    for (const char* variable : {"TALVORA_PROGRAM_FOLDER", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) ::unsetenv(variable);
    fs::remove_all(dir_);
}

fs::path GestorFixture::ejemplo(const std::string& nombre) const
{
    // The copy lands in dir_, so TearDown deletes it with the rest.
    return prueba::CopiarEjemplo(fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / nombre, dir_);
}
