/*
 * Tests reading and writing the user's preferences, the check that refuses an unusable folder, and
 * the private runtime folder with the file kept beside it. A fixture gives each test an empty
 * folder, named after the process id, under the temporary directory. On tear-down it unsets the
 * XDG variables the tests set and removes that folder. The preferences live in an INI file that
 * also holds sections they do not own, so the round-trip test checks that those lines survive
 * saving.
 */
#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvora;
namespace fs = std::filesystem;

namespace {

class PreferenciasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps concurrent runs of the suite from sharing a folder.
        dir_ = fs::temp_directory_path() / ("talvora_prefs_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(PreferenciasTest, EveryKeyHasItsDefaultAndGoesRoundTripKeepingTheOtherLines)
{
    // A missing file gives the defaults: every flag off except logEnabled, and every folder and
    // text empty.
    const Preferencias vacias = LeerPreferencias(dir_ / "none.ini");
    EXPECT_FALSE(vacias.autoArranque || vacias.autoEditor || vacias.simulacion);
    EXPECT_TRUE(vacias.logEnabled);
    EXPECT_TRUE(vacias.proyectos.empty() && vacias.iso.empty() && vacias.librerias.empty() &&
                vacias.plantillas.empty() && vacias.smtp.empty() && vacias.from.empty());

    const fs::path ini = dir_ / "TLV.ini";
    // The file has CRLF endings and a [General] section of its own; "LogEnabled=no" must read as
    // false.
    std::ofstream(ini, std::ios::binary) << "[General]\r\nLanguage=2\r\n[Preferencias]\r\nLogEnabled=no\r\n";
    EXPECT_FALSE(LeerPreferencias(ini).logEnabled);
    // Each flag is written both ways, and some texts are left empty, to show that an empty value
    // reads back empty rather than as a default.
    for (const bool valor : {true, false}) {
        Preferencias p;
        p.autoArranque = valor;
        p.autoEditor = !valor;
        p.simulacion = valor;
        p.logEnabled = !valor;
        p.proyectos = valor ? "/home/ana/proyectos" : "";
        p.iso = "/home/ana/iso con blanco";
        p.librerias = valor ? "/srv/lib" : "/opt/lib";
        p.plantillas = "/srv/plantillas";
        p.smtp = valor ? "smtp.escuela.test" : "";
        p.from = "ana@escuela.test";
        GuardarPreferencias(ini, p);
        const Preferencias l = LeerPreferencias(ini);
        EXPECT_EQ(std::tie(l.autoArranque, l.autoEditor, l.simulacion, l.logEnabled),
                  std::tie(p.autoArranque, p.autoEditor, p.simulacion, p.logEnabled));
        EXPECT_EQ(std::tie(l.proyectos, l.iso, l.librerias, l.plantillas, l.smtp, l.from),
                  std::tie(p.proyectos, p.iso, p.librerias, p.plantillas, p.smtp, p.from));
    }
    // After two saves, the [General] lines are still first and still end in CRLF.
    EXPECT_TRUE(readFile(ini).starts_with("[General]\r\nLanguage=2\r\n"));
}

TEST_F(PreferenciasTest, FoldersThatAreMissingOrNotFoldersAreRefused)
{
    std::ofstream(dir_ / "fichero") << "x";
    struct Caso {
        std::string carpeta;
        std::optional<int> rechazo;
    };
    // An empty folder name is not refused, and blanks around a name are trimmed. A missing path
    // and a plain file are both refused with CarpetaNoExiste.
    const Caso casos[] = {{"", std::nullopt},
                          {dir_.string(), std::nullopt},
                          {"  " + dir_.string() + " ", std::nullopt},
                          {(dir_ / "no existe").string(), msg::CarpetaNoExiste},
                          {(dir_ / "fichero").string(), msg::CarpetaNoExiste}};
    for (const Caso& caso : casos) EXPECT_EQ(RechazoCarpeta(caso.carpeta), caso.rechazo) << caso.carpeta;
    // Permissions do not bind the superuser.
    if (::geteuid() != 0) {
        // With mode 0500 the owner can read and enter the folder but not write in it, so it is
        // refused with CarpetaSinEscritura.
        fs::create_directories(dir_ / "solo lectura");
        ::chmod((dir_ / "solo lectura").c_str(), 0500);
        EXPECT_EQ(RechazoCarpeta((dir_ / "solo lectura").string()), msg::CarpetaSinEscritura);
    }
}

// Returns the permission bits of the path itself; lstat reports a link's own bits rather than
// those of its target, and the zeroed struct gives 0 if lstat fails.
mode_t modo(const fs::path& carpeta)
{
    struct stat info {};
    ::lstat(carpeta.c_str(), &info);
    return info.st_mode & 0777;
}

TEST_F(PreferenciasTest, HandOverFolderIsPrivateToTheUserAndNeverALink)
{
    ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    fs::create_directories(dir_ / "run");
    // The folder goes under XDG_RUNTIME_DIR as talvora and is created with mode 0700.
    EXPECT_EQ(privateRuntimeFolder(), dir_ / "run" / "talvora");
    EXPECT_EQ(modo(dir_ / "run" / "talvora"), 0700u);

    ::chmod((dir_ / "run" / "talvora").c_str(), 0777);
    // Calling the function again sets the mode back to 0700 on an existing folder.
    privateRuntimeFolder();
    EXPECT_EQ(modo(dir_ / "run" / "talvora"), 0700u) << "a folder opened to others is closed again";

    fs::remove_all(dir_ / "run" / "talvora");
    fs::create_directories(dir_ / "otra");
    // With a link in place of the folder, the call throws FileError rather than using the link's
    // target.
    fs::create_directory_symlink(dir_ / "otra", dir_ / "run" / "talvora");
    EXPECT_THROW(privateRuntimeFolder(), FileError);

    // Without a runtime folder: a private folder in the user's cache.
    ::unsetenv("XDG_RUNTIME_DIR");
    // With no runtime variable, the folder falls back to talvora/run under the user's cache, still
    // with mode 0700.
    EXPECT_EQ(privateRuntimeFolder(), dir_ / "cache" / "talvora" / "run");
    EXPECT_EQ(modo(dir_ / "cache" / "talvora" / "run"), 0700u);
    // FicheroOnline goes under the cache folder's COM subfolder, not under the runtime folder.
    EXPECT_EQ(FicheroOnline(), dir_ / "cache" / "talvora" / "COM" / "Online.txt");
}

} // namespace
