/*
 * Tests small text and file helpers: splitting a string at a separator, cutting it into pieces,
 * appending a section to a file, reading lines, and writing a file atomically. The file helpers
 * report failure with FileError, which carries the file's path.
 */
#include "common/Errors.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace talvora;
namespace fs = std::filesystem;

TEST(TextHelpers, PartirEnTakesThePartBeforeTheSeparator)
{
    std::string text = "Tool=T5.3";
    // PartirEn returns the part before the first separator and leaves the rest in its argument,
    // the separator removed.
    EXPECT_EQ(PartirEn(text, '='), "Tool");
    EXPECT_EQ(text, "T5.3");
    EXPECT_EQ(PartirEn(text, '='), "T5.3"); // no separator: all of it, text left empty
    EXPECT_EQ(text, "");

    std::string line = "a::b::c";
    EXPECT_EQ(PartirEnTexto(line, "::"), "a");
    EXPECT_EQ(line, "b::c");
}

TEST(TextHelpers, TrocearStopsAtTheFirstEmptyPiece)
{
    EXPECT_EQ(Trocear("a b c", ' '), (std::vector<std::string>{"a", "b", "c"}));
    // The doubled blank ends the cut, so "c" is lost; a trailing separator gives no empty final
    // piece.
    EXPECT_EQ(Trocear("a b  c", ' '), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Trocear("a b ", ' '), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Trocear("", ' ').empty());
}

TEST(TextHelpers, AnadirSeccionAppendsCrLfLinesToAnExistingFileOnly)
{
    const fs::path file = fs::temp_directory_path() / "talvora_anadir.txt";
    std::ofstream(file, std::ios::binary) << "x\r\n";
    // Each line is written with CRLF, and the empty string becomes an empty line.
    AnadirSeccion(file, "[NOTAS]", {"uno", ""});
    EXPECT_EQ(readFile(file), "x\r\n[NOTAS]\r\nuno\r\n\r\n");
    fs::remove(file);
    // Once the file is removed the call throws instead of creating the file, so AnadirSeccion only
    // appends to an existing file.
    EXPECT_THROW(AnadirSeccion(file, "[NOTAS]", {}), FileError);

    // A full disk (a link to /dev/full) names the file and the reason.
    fs::create_symlink("/dev/full", file);
    try {
        AnadirSeccion(file, "[NOTAS]", {"uno"});
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
    }
    fs::remove(file);
}

TEST(TextHelpers, ReadLinesAcceptsLfAndCrLf)
{
    const fs::path file = fs::temp_directory_path() / "talvora_lines.txt";
    // The text mixes CRLF and LF, and its last line has no ending but is still returned.
    std::ofstream(file, std::ios::binary) << "a\r\nb\n\r\nc";
    EXPECT_EQ(readLines(file), (std::vector<std::string>{"a", "b", "", "c"}));
    fs::remove(file);
    EXPECT_THROW(readLines(file), FileError);
}

TEST(TextHelpers, AtomicWriteReplacesTheFileOrLeavesItUntouched)
{
    const fs::path folder = fs::temp_directory_path() / "talvora_atomic";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "p.prj";
    writeFileAtomically(file, "first");
    writeFileAtomically(file, "second");
    EXPECT_EQ(readFile(file), "second");
    // After two writes only the target remains, so no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    if (geteuid() != 0) { // root writes into read-only folders
        // With the folder read-only, the write throws and the file keeps "second".
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(writeFileAtomically(file, "third"), FileError);
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(readFile(file), "second");
    }
    // A missing parent folder is an error, not something the write creates.
    EXPECT_THROW(writeFileAtomically(folder / "missing" / "p.prj", "x"), FileError);
    fs::remove_all(folder);
}
