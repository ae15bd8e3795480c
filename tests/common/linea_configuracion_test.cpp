/*
 * Tests the semicolon-separated configuration lines. LeerConfiguracion keeps the lines of Talvora
 * and the asked form, in any case and with fields trimmed, as component, property and whole-number
 * value. EscribirLineaConfiguracion writes one line back in padded columns.
 * LeerFicheroConfiguracion reads a file and throws FileError when it cannot.
 */
#include "common/Errors.h"
#include "common/LineaConfiguracion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

using Lineas = std::vector<LineaConfiguracion>;

// One input text with the lines it must yield, in order.
struct Caso {
    const char* nombre;
    const char* contenido;
    Lineas esperadas;
};

TEST(LineaConfiguracion, ReadsTheFormsLinesOnly)
{
    // A malformed line has fewer than five fields, an empty component, property or value, or a
    // value that is not a whole number. The sixth field may be missing.
    const Caso casos[] = {
        {"padded as written",
         "Talvora;            FormMain;           actEditor;          Enabled;            0;                  200;"
         "                \r\n",
         {{"actEditor", "Enabled", 0}}},
        {"fields trimmed, tabs too",
         "  Talvora ;\tFormMain\t; actAbrir ; Visible ;  2 ; 200",
         {{"actAbrir", "Visible", 2}}},
        {"last line without line end",
         "Talvora;FormMain;a;Enabled;1;200\nTalvora;FormMain;b;Enabled;0;200",
         {{"a", "Enabled", 1}, {"b", "Enabled", 0}}},
        {"LF, CR LF and blank lines",
         "\r\nTalvora;FormMain;a;Enabled;1;200\r\n\nTalvora;FormMain;b;Enabled;3;200\n",
         {{"a", "Enabled", 1}, {"b", "Enabled", 3}}},
        {"other forms and applications skipped",
         "Talvora;FormEditor;a;Enabled;0;200\nOtra;FormMain;b;Enabled;0;200\nTalvora;FormMainX;c;Enabled;0;200\n"
         "Talvora;FormMain;d;Enabled;0;200\n",
         {{"d", "Enabled", 0}}},
        {"application and form in any case", "TALVORA;formmain;a;Enabled;5;200", {{"a", "Enabled", 5}}},
        {"the constant field may be missing", "Talvora;FormMain;a;Enabled;-1", {{"a", "Enabled", -1}}},
        {"malformed lines skipped",
         "Talvora;FormMain;a;Enabled\nTalvora;FormMain;b;Enabled;x;200\nTalvora;FormMain;;Enabled;1;200\n"
         "Talvora;FormMain;c;;1;200\nTalvora;FormMain;d;Enabled;1.5;200\nTalvora;FormMain;e;Enabled;;200\n"
         "Talvora FormMain e Enabled 1 200\nTalvora;FormMain;f;Enabled;1;200",
         {{"f", "Enabled", 1}}},
        {"empty file", "", {}},
    };
    // The case's name goes with any failure, because a failing EXPECT_EQ inside the loop does not
    // say which case broke.
    for (const Caso& caso : casos)
        EXPECT_EQ(LeerConfiguracion(caso.contenido, "FormMain"), caso.esperadas) << caso.nombre;
}

TEST(LineaConfiguracion, WrittenLinesArePaddedAndReadBack)
{
    const LineaConfiguracion linea{"actMarchaDeLinea", "Enabled", 35};
    const std::string texto = EscribirLineaConfiguracion(linea, "FormMain");
    // Each field with its ";" fills 20 columns, so "Talvora;" gets 12 blanks and "200;" gets 16.
    // The line ends in blanks, with no line end.
    EXPECT_EQ(texto,
              "Talvora;            FormMain;           actMarchaDeLinea;   Enabled;            35;                 "
              "200;                ");
    // The padded line reads back as the same LineaConfiguracion.
    EXPECT_EQ(LeerConfiguracion(texto, "FormMain"), Lineas{linea});
    // A field longer than the padding is written whole.
    const LineaConfiguracion largo{"ComponenteDeNombreMuyLargo", "Enabled", 0};
    EXPECT_EQ(LeerConfiguracion(EscribirLineaConfiguracion(largo, "FormGestor"), "FormGestor"), Lineas{largo});
}

TEST(LineaConfiguracion, UnreadableFileThrows)
{
    const fs::path dir = fs::temp_directory_path() / ("linea_configuracion_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "P.cfg") << "Talvora;FormMain;actNuevo;Enabled;0;200";
    // A file whose last line has no line end still yields that line.
    EXPECT_EQ(LeerFicheroConfiguracion(dir / "P.cfg", "FormMain"), (Lineas{{"actNuevo", "Enabled", 0}}));
    EXPECT_THROW(LeerFicheroConfiguracion(dir / "missing.cfg", "FormMain"), FileError);
    fs::remove_all(dir);
}

} // namespace
