/*
 * Tests the language tables. Each is a tab-separated file whose "#sib" header names the languages
 * and whose rows hold a key and one text per language. CargarIdioma loads the program's table and
 * picks the active language by an index counted from 1. Mensaje, TextoNumerado and ListaNumerada
 * look texts up by number in that table, while CargarIdiomaControl, TextoControl and TextoError
 * work with a control's own table. Before each test the fixture writes both files into a folder
 * named after the process id and loads language 1.
 */
#include "common/Errors.h"
#include "common/TablaTextos.h"
#include "common/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("texts_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "CONTROLS" / "8050M");
        // The rows cover chr(13) markers, list entries with and without a tag, a row with only the
        // first language, and backslash escapes.
        write(dir_ / "Language.sib", "#sib\tEspañol\tEnglish\r\n"
                                     "000075\tHola  chr(13)  mundo\tHello chr(13)world\r\n"
                                     "001018\tFalta el fichero:\tFile missing:\r\n"
                                     "000100\t1-Uno\t1-One\r\n"
                                     "000101\tsin guion\tno dash\r\n"
                                     "000102\t7-Siete\t7-Seven\r\n"
                                     "000103\t  -sin número\t  -no number\r\n"
                                     "000104\t9-Nueve\t9-Nine\r\n"
                                     "000200\tsolo español\r\n"
                                     "000201\ttab\\tand\\\\slash\\n\tx\r\n");
        write(dir_ / "CONTROLS" / "8050M" / "8050M.sib",
              "#sib\tEspañol\tEnglish\n8050M_ERR_112\tHerramienta no encontrada\tTool not found\n"
              "8050M_FUN_1\t*Movimientos\t*Moves\n");
        CargarIdioma(dir_ / "Language.sib", 1);
    }
    void TearDown() override { fs::remove_all(dir_); }
    static void write(const fs::path& file, const std::string& content)
    {
        std::ofstream(file, std::ios::binary) << content;
    }
    fs::path dir_;
};

TEST_F(TextsTest, LooksUpNumberedTextsInTheActiveLanguage)
{
    // TextoNumerado gives the raw text, while Mensaje turns "chr(13)" and the blanks around it
    // into "\n\r". The line-ending text "Hello chr(13)world" also becomes "Hello\n\rworld".
    EXPECT_EQ(TextoNumerado(75), "Hola  chr(13)  mundo");
    EXPECT_EQ(Mensaje(75), "Hola\n\rmundo");
    EXPECT_EQ(Mensaje(201), "tab\tand\\slash\n");
    // An unknown number gives empty text, not an error.
    EXPECT_EQ(Mensaje(999), "");
    EXPECT_EQ(NombreIdiomaActivo(), "Español");

    CargarIdioma(dir_ / "Language.sib", 2);
    EXPECT_EQ(Mensaje(75), "Hello\n\rworld");
    EXPECT_EQ(Mensaje(200), "") << "a language without a text gives empty text";

    CargarIdioma(dir_ / "Language.sib", 7);
    // Index 7 is past the two languages in the header, so the active language goes back to 1.
    EXPECT_EQ(IdiomaActivo(), 1) << "an index outside the table falls back to the first language";
}

TEST_F(TextsTest, NumberedListTagsEntriesAndStopsAtTheFirstEmptyText)
{
    // The rows from 100 are taken in order. Rows without a number before the dash (101, 103) are
    // left out, and the missing row 105 ends the list, giving tags 1, 7 and 9.
    std::vector<ElementoNumerado> list = ListaNumerada(100, 110);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].tag, 1);
    EXPECT_EQ(list[0].texto, "Uno");
    EXPECT_EQ(list[1].tag, 7);
    EXPECT_EQ(list[1].texto, "Siete");
    EXPECT_EQ(list[2].tag, 9);
}

TEST_F(TextsTest, ControlErrorTextsComeFromTheControlFile)
{
    // Error keys are the control name, "_ERR_" and the number; TextoControl builds the key from
    // the name, the given part and the given text.
    CargarIdiomaControl(dir_ / "CONTROLS" / "8050M", "8050M");
    fs::path file = dir_ / "CONTROLS" / "8050M" / "8050M.sib";
    EXPECT_EQ(TextoError(file, 112), "Herramienta no encontrada");
    EXPECT_EQ(TextoError(file, 113), "");
    EXPECT_EQ(TextoControl("_FUN_", "1"), "*Movimientos");
    // The path is found whatever the case of its folders and file name.
    EXPECT_EQ(TextoError(dir_ / "controls" / "8050M" / "8050m.SIB", 112), "Herramienta no encontrada")
        << "file names are found whatever their case";
    // A missing file gives nullopt, while a missing key in an existing file gives empty text.
    EXPECT_EQ(TextoError(dir_ / "CONTROLS" / "8025M" / "8025M.sib", 112), std::nullopt) << "a missing file";
}

TEST_F(TextsTest, ErrorTextOfAnotherControlFileLoadsThatFile)
{
    CargarIdiomaControl(dir_ / "CONTROLS" / "8025M", "8025M"); // missing: nothing loaded
    // TextoError loads the file it is given itself, even when the loaded control is a different
    // one.
    EXPECT_EQ(TextoError(dir_ / "CONTROLS" / "8050M" / "8050M.sib", 112), "Herramienta no encontrada");
}

TEST_F(TextsTest, AMalformedControlFileGivesNoText)
{
    fs::create_directories(dir_ / "CONTROLS" / "BAD");
    // Without the "#sib" header the file is not a table, and TextoError gives nullopt rather than
    // throwing.
    write(dir_ / "CONTROLS" / "BAD" / "BAD.sib", "BAD_ERR_1\tno header\n");
    EXPECT_EQ(TextoError(dir_ / "CONTROLS" / "BAD" / "BAD.sib", 1), std::nullopt);
}

TEST_F(TextsTest, MessageArgumentsFillEachPlaceholderInTurn)
{
    write(dir_ / "Language.sib", "#sib\tEspañol\n001011\tA %s y %s chr(13) fin %s\n");
    CargarIdioma(dir_ / "Language.sib", 1);
    // Placeholders are filled left to right; an argument's own "%s" is not filled again, and the
    // placeholder with no argument stays as it is.
    EXPECT_EQ(Mensaje(1011, {"uno", "%s"}), "A uno y %s\n\rfin %s") << "a placeholder in an argument stays as it is";
    EXPECT_EQ(Mensaje(1011), "A %s y %s\n\rfin %s");
}

TEST_F(TextsTest, ConfiguredLanguageComesFromTheProgramSettings)
{
    write(dir_ / "TLV.ini", "[General]\r\nLanguage=2\r\n");
    // A numeric Language value is used as the index, and a missing settings file gives 1.
    EXPECT_EQ(IdiomaConfigurado(dir_ / "TLV.ini"), 2);
    EXPECT_EQ(IdiomaConfigurado(dir_ / "none.ini"), 1);
    // The preferences store the language's name; the language file gives its index.
    write(dir_ / "Language.sib", "#sib\tEspañol\tEnglish\n000001\tAceptar\tOK\n");
    // Given the table, a name is matched against the header without regard to case; an unknown or
    // empty name gives 1.
    for (const auto& [valor, indice] :
         std::vector<std::pair<std::string, int>>{{"English", 2}, {"español", 1}, {"Klingon", 1}, {"", 1}}) {
        write(dir_ / "TLV.ini", "[General]\r\nLanguage=" + valor + "\r\n");
        EXPECT_EQ(IdiomaConfigurado(dir_ / "TLV.ini", dir_ / "Language.sib"), indice) << valor;
    }
    CargarIdioma(dir_ / "Language.sib", 2);
    // IdiomasDisponibles lists the header names in column order.
    EXPECT_EQ(IdiomasDisponibles(), (std::vector<std::string>{"Español", "English"}));
}

TEST(TextTable, RejectsFilesThatAreNotLanguageTables)
{
    // An empty text, a text without the header, and a missing file are all refused with FileError.
    EXPECT_THROW(TablaTextos::Leer(""), FileError);
    EXPECT_THROW(TablaTextos::Leer("000001\tAceptar\tOK\n"), FileError);
    EXPECT_THROW(TablaTextos::Cargar("/nonexistent/Language.sib"), FileError);
}

TEST(TextTable, ReadsByteOrderMarkCommentsAndLastDuplicate)
{
    // The byte order mark, "#" lines and blank lines are skipped. The later "k" row wins, its
    // extra column is ignored, and a language past the row's columns gives empty text.
    TablaTextos table = TablaTextos::Leer("\xEF\xBB\xBF#sib\tA\tB\n# note\n\nk\t1\t2\nk\t3\t4\tspare\n");
    EXPECT_EQ(table.idiomas(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table.texto("k", 2), "4");
    EXPECT_EQ(table.texto("k", 3), "");
    EXPECT_EQ(table.claves(), std::vector<std::string>{"k"});
    // The number is padded with zeros to six digits.
    EXPECT_EQ(ClaveNumerada(75), "000075");
}

} // namespace
