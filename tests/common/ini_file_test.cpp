/*
 * Tests the INI reader and writer. Section and key lookup ignores case and blanks, and typed reads
 * fall back on missing or malformed text. The two boolean readers must agree, and writes change
 * lines in place while keeping the rest of the file and its line ends. LeerValorIni is tried for
 * each IniKind.
 */
#include "common/IniFile.h"
#include "common/LeerValorIni.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace talvora;

TEST(IniFile, LooksUpSectionsAndKeysWithoutRegardToCaseAndBlanks)
{
    // Keys and values are trimmed, and a line starting with ";" is a comment, so AvanceG00 is not
    // found.
    const IniFile ini("[Maquina]\r\n  ControlText =  8050M \r\n;AvanceG00=1\r\n[General]\r\nGama=600\r\n");
    EXPECT_EQ(ini.value("MAQUINA", "controltext"), "8050M");
    EXPECT_EQ(ini.value("maquina", "AvanceG00"), std::nullopt);   // comment line
    EXPECT_EQ(ini.value("General", "ControlText"), std::nullopt); // other section
    EXPECT_EQ(ini.readString("General", "Missing", "x"), "x");
    EXPECT_TRUE(ini.hasSection("GENERAL"));
}

TEST(IniFile, TypedReadsFallBackOnMissingOrMalformedValues)
{
    const IniFile ini("[S]\nInt=42\nBad=4x\nReal= 2.5 \nOn=1\nComma=1,5\n");
    EXPECT_EQ(ini.readInt("S", "Int", -1), 42);
    // "4x" is refused as a whole rather than read as 4.
    EXPECT_EQ(ini.readInt("S", "Bad", -1), -1);
    EXPECT_DOUBLE_EQ(ini.readDouble("S", "Real", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.readDouble("S", "Comma", 7), 7); // the decimal separator is always "."
    EXPECT_TRUE(ini.readBool("S", "On", false));
    EXPECT_TRUE(ini.readBool("S", "Missing", true));
}

TEST(IniFile, BothBooleanReadersAgreeWhateverTheCase)
{
    struct Case {
        const char* text;
        bool fallback;
        bool expected;
    };
    // True, yes, 1 and -1 read as true, and False, No and 0 as false, in any case. Any other text,
    // the empty one included, gives the fallback.
    const Case cases[] = {
        {"True", false, true},  {"False", true, false}, {"TRUE", false, true},   {"false", true, false},
        {" yes ", false, true}, {"No", true, false},    {"1", false, true},      {"0", true, false},
        {"-1", false, true},    {"maybe", true, true},  {"maybe", false, false}, {"", true, true},
    };
    const auto file = std::filesystem::temp_directory_path() / "talvora_booleans.ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" default " + (c.fallback ? "true" : "false"));
        const std::string text = std::string("[Preferencias]\r\nLogEnabled=") + c.text + "\r\n";
        EXPECT_EQ(IniFile(text).readBool("Preferencias", "LogEnabled", c.fallback), c.expected);
        // Written in binary so the file keeps CR LF, the same text IniFile was given.
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(LeerValorIni(file, "Preferencias", "LogEnabled", IniKind::Boolean, c.fallback), IniValue(c.expected));
    }
    std::filesystem::remove(file);
}

TEST(IniFile, KeyWritesReplaceInPlaceAndKeepEveryOtherLine)
{
    IniFile ini("; header\r\n[MAQUINA]\r\nMaquina = a.mch\r\nOwnKey=7\r\n\r\n[Other]\r\nX=1\r\n");
    // The section and the key match in another case. The line is rewritten with the key spelled as
    // passed and no blanks around "=".
    ini.write("maquina", "MAQUINA", "b.mch");
    // A new key goes after the section's last key and before its blank line; a new section goes at
    // the end after a blank line.
    ini.write("MAQUINA", "NewKey", "5");
    ini.write("Added", "K", "v");
    EXPECT_EQ(ini.text(), "; header\r\n[MAQUINA]\r\nMAQUINA=b.mch\r\nOwnKey=7\r\nNewKey=5\r\n\r\n"
                          "[Other]\r\nX=1\r\n\r\n[Added]\r\nK=v\r\n");
}

TEST(IniFile, KeepsLfLineEndsOfAnLfFile)
{
    IniFile ini("[A]\nk=1\n");
    ini.write("A", "k", "2");
    EXPECT_EQ(ini.text(), "[A]\nk=2\n");
}

TEST(LeerValorIni, ReadsEveryKindAndFallsBack)
{
    const auto file = std::filesystem::temp_directory_path() / "talvora_leervalorini.ini";
    std::ofstream(file) << "[G]\nN=12\nB=0\nT=hola\nD=05/11/2026\nH=13:45:10\nF=-0.25\nX=abc\n";
    EXPECT_EQ(LeerValorIni(file, "g", "n", IniKind::Integer, 0), IniValue(12));
    EXPECT_EQ(LeerValorIni(file, "G", "B", IniKind::Boolean, true), IniValue(false));
    EXPECT_EQ(LeerValorIni(file, "G", "T", IniKind::Text, std::string()), IniValue(std::string("hola")));
    EXPECT_EQ(LeerValorIni(file, "G", "D", IniKind::Date, IniDate{}), IniValue(IniDate{2026, 11, 5}));
    EXPECT_EQ(LeerValorIni(file, "G", "H", IniKind::Time, IniTime{}), IniValue(IniTime{13, 45, 10}));
    EXPECT_EQ(LeerValorIni(file, "G", "F", IniKind::Floating, 0.0), IniValue(-0.25));
    // Text that does not fit the kind gives the fallback, for dates as well.
    EXPECT_EQ(LeerValorIni(file, "G", "X", IniKind::Integer, 3), IniValue(3));
    EXPECT_EQ(LeerValorIni(file, "G", "X", IniKind::Date, IniDate{1, 1, 1}), IniValue(IniDate{1, 1, 1}));
    // A missing file gives the fallback instead of an error.
    EXPECT_EQ(LeerValorIni(file.string() + ".missing", "G", "N", IniKind::Integer, 9), IniValue(9));
    std::filesystem::remove(file);
}
