/*
 * Tests the path helpers. It checks that each path component is resolved against the spelling on
 * disk, that the program folder can come from an environment variable, and that long paths are
 * shortened for messages by dropping leading folders. It also checks the per-user cache and
 * settings folders chosen from XDG variables. Each disk test works in its own folder under the
 * temporary directory and removes it before and after, and every changed variable or working
 * directory is unset or put back before the test ends.
 */
#include "common/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace talvora;
namespace fs = std::filesystem;

TEST(Paths, ResolvesEachComponentWithoutRegardToCase)
{
    const fs::path root = fs::temp_directory_path() / "talvora_paths";
    // Clearing first means files left by an earlier failed run cannot make a lookup match by
    // accident.
    fs::remove_all(root);
    fs::create_directories(root / "CONTROLS" / "8050T");
    std::ofstream(root / "CONTROLS" / "8050T" / "Control.ini") << "[CONTROL]\n";
    // Every component differs in case from the disk, and the result carries the on-disk spelling
    // of each one, the file name included.
    EXPECT_EQ(resolveCaseInsensitive(root / "Controls" / "8050t" / "control.INI"),
              root / "CONTROLS" / "8050T" / "Control.ini");
    // A component with no match stops the resolution: the path comes back exactly as given, so
    // "Controls" keeps the caller's spelling even though "CONTROLS" exists.
    EXPECT_EQ(resolveCaseInsensitive(root / "Controls" / "none.ini"), root / "Controls" / "none.ini");
    const fs::path working = fs::current_path();
    // Relative paths resolve against the working directory, so it is switched to root here and
    // switched back before the folder is removed.
    fs::current_path(root);
    // A relative input gives a relative result, with no root prefix added.
    EXPECT_EQ(resolveCaseInsensitive("controls/8050t/control.INI"), fs::path("CONTROLS/8050T/Control.ini"));
    EXPECT_EQ(resolveCaseInsensitive("CONTROLS/8050T/control.ini"), fs::path("CONTROLS/8050T/Control.ini"));
    fs::current_path(working);
    fs::remove_all(root);
}

TEST(Paths, ProgramFolderCanBeNamedByTheEnvironment)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", "/opt/talvora", 1);
    EXPECT_EQ(programFolder(), fs::path("/opt/talvora"));
    ::unsetenv("TALVORA_PROGRAM_FOLDER");
    // With the variable unset, the folder is found another way; it is only checked to hold a file
    // named common_tests.
    EXPECT_TRUE(fs::exists(programFolder() / fs::path("common_tests")));
}

TEST(Paths, ShortensLongPathsForMessages)
{
    EXPECT_EQ(shortenPathForMessage("/home/ana/p.nc"), "/home/ana/p.nc");
    const std::string longPath = "/home/alumno/proyectos/curso-2026/torno/ejercicios/eje-escalonado.nc";
    const std::string shortened = shortenPathForMessage(longPath);
    // Worked example: the path is 68 characters. Replacing "home", "alumno" and "proyectos" with
    // "/.." gives 49, the first result under 51.
    EXPECT_LT(shortened.size(), 51u);
    EXPECT_EQ(shortened, "/../curso-2026/torno/ejercicios/eje-escalonado.nc");
    // Nothing left to drop: the file name stays whole even when it is long.
    const std::string longName = "/" + std::string(60, 'a') + ".nc";
    // Only folders are dropped, so a path with no folder to remove is returned unchanged, however
    // long it is.
    EXPECT_EQ(shortenPathForMessage(longName), longName);
    // Another measure (a box on a page) drops folders until the text fits it.
    EXPECT_EQ(shortenPath(longPath, [](const std::string& text) { return text.size() <= 40; }),
              "/../torno/ejercicios/eje-escalonado.nc");
    // A measure that accepts everything leaves the path untouched, with no "/.." added.
    EXPECT_EQ(shortenPath(longPath, [](const std::string&) { return true; }), longPath);
}

TEST(Paths, TheCacheFolderIsTheUsersOwn)
{
    const fs::path root = fs::temp_directory_path() / "talvora_user_cache";
    fs::remove_all(root);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    // An absolute XDG_CACHE_HOME gets a talvora subfolder, and the call creates it, as the next
    // check shows.
    EXPECT_EQ(userCacheFolder(), root / "cache" / "talvora");
    EXPECT_TRUE(fs::is_directory(root / "cache" / "talvora"));
    // A relative variable is not a folder of the user's: the home's own is taken.
    const char* home = std::getenv("HOME");
    // HOME is saved so it can be put back; an unset HOME is restored as an empty value.
    const std::string ownHome = home ? home : "";
    ::setenv("XDG_CACHE_HOME", "cache", 1);
    ::setenv("HOME", root.c_str(), 1);
    // The relative "cache" is ignored and HOME/.cache/talvora is used instead.
    EXPECT_EQ(userCacheFolder(), root / ".cache" / "talvora");
    ::setenv("HOME", ownHome.c_str(), 1);
    ::unsetenv("XDG_CACHE_HOME");
    fs::remove_all(root);
}

TEST(Paths, SettingsAreTheUsersOwnCopySeededFromTheProgramFolder)
{
    const fs::path root = fs::temp_directory_path() / "talvora_user_settings";
    fs::remove_all(root);
    fs::create_directories(root / "program");
    std::ofstream(root / "program" / "TLV.ini") << "[General]\nLanguage=2\n";
    ::setenv("TALVORA_PROGRAM_FOLDER", (root / "program").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);

    // The first call copies the shipped file from the program folder into XDG_CONFIG_HOME/talvora
    // and returns that copy's path.
    const fs::path own = userSettingsFile("TLV.ini");
    EXPECT_EQ(own, root / "config" / "talvora" / "TLV.ini");
    std::ifstream in(own);
    const std::string seeded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seeded, "[General]\nLanguage=2\n");
    // Once the user has a copy, it is theirs: the shipped file no longer matters.
    std::ofstream(own, std::ios::trunc) << "[General]\nLanguage=1\n";
    std::ofstream(root / "program" / "TLV.ini", std::ios::trunc) << "changed";
    // A second call returns the same path without copying again, so the user's edit survives the
    // change to the shipped file.
    EXPECT_EQ(userSettingsFile("TLV.ini"), own);
    std::ifstream again(own);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
              "[General]\nLanguage=1\n");
    // A file the program folder does not ship starts empty.
    EXPECT_EQ(fs::file_size(userSettingsFile("Otro.ini")), 0u);

    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("TALVORA_PROGRAM_FOLDER");
    fs::remove_all(root);
}
