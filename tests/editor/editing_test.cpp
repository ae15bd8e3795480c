/*
 * Table-driven tests of the editor's text functions, run on plain strings and flags without any
 * window. InsertarFichero joins a file's lines into the text at a cursor, and Pegar replaces a
 * range and collapses empty lines. Buscar finds text from a cursor, a selection or an end of the
 * text, in either direction, and replaceAll substitutes case-sensitive matches.
 * EstadosAccionesEditor maps five state flags to a table of command names and whether each is
 * enabled. Every case carries a label that is printed on failure.
 */
#include "editor/Busqueda.h"
#include "editor/EstadosEditor.h"
#include "editor/InsertarFichero.h"

#include "common/TextHelpers.h"

#include <gtest/gtest.h>

using namespace talvora;
using namespace talvora::editor;

namespace {

TEST(InsertFile, ContentLinesJoinTheTextAroundTheCursor)
{
    // Worked example, first case: "N10 G01\n" is 8 characters, so cursor 12 sits after "G01 " on
    // the second line, and "X10" loses its CRLF and joins both sides as "G01 X10Y5". With several
    // lines, the first line joins the text before the cursor and the last line the text after it.
    const struct {
        const char* que;
        std::string texto;
        size_t cursor;
        std::string fichero, esperado;
    } casos[] = {
        {"one line: before, the line, after", "N10 G01\nG01 Y5\nM30", 12, "X10\r\n", "N10 G01\nG01 X10Y5\nM30"},
        {"one joined line trimmed at its ends only", "G01 Y5", 4, "  X10 \n", "G01   X10 Y5"},
        {"several lines, % lines left out, empty lines kept", "A1 B2", 3, "%\r\n%123\r\n X1\r\n\r\nY2 \r\n%\r\n",
         "A1  X1\n\nY2 B2"},
        {"at the start", "G1\nG2", 0, "G0\nM3\n", "G0\nM3G1\nG2"},
        {"at the end", "G1\nG2", 5, "M3\nM30\n", "G1\nG2M3\nM30"},
        {"a file of only % lines changes nothing", "G1  ", 2, "%\n%9\n", "G1  "},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(InsertarFichero(caso.texto, caso.cursor, caso.fichero), caso.esperado) << caso.que;
}

TEST(Paste, EmptyLinesCollapse)
{
    // Range 3..3 is the start of "M30"; the pasted empty line between A and B is dropped.
    const TextoPegado a = Pegar("G0\nM30", 3, 3, "A\n\nB\n");
    EXPECT_EQ(a.texto, "G0\nA\nB\nM30");
    // Range 3..5 is "X1", which is replaced by four newlines and Y2.
    const TextoPegado b = Pegar("G0 X1", 3, 5, "\n\n\n\nY2");
    EXPECT_EQ(b.texto, "G0 \n\nY2"); // of two empty lines one remains
    EXPECT_EQ(b.cursor, 7u);         // its offset after the paste, within the shorter text
}

TEST(Find, OriginAndDirection)
{
    // Lines start at offsets 0, 8 and 16; the middle one is lower case.
    const std::string texto = "G01 X10\ng01 x20\nG01 X30";
    // In these cases Busqueda's first flag searches backwards and its second starts from the
    // cursor or selection instead of an end of the text; matching ignores case, so "g01" at offset
    // 8 is found.
    const struct {
        const char* que;
        Busqueda como;
        size_t cursor, inicio, fin;
        std::optional<size_t> esperado;
    } casos[] = {
        {"forwards from the start, without regard to case", {false, false}, 12, 12, 12, 0},
        {"forwards from the cursor", {false, true}, 1, 1, 1, 8},
        {"forwards past a selection that is the text sought", {false, true}, 8, 8, 11, 16},
        {"forwards from the cursor inside another selection", {false, true}, 9, 9, 11, 16},
        {"forwards: nothing after the last", {false, true}, 17, 17, 17, std::nullopt},
        {"backwards from the cursor never finds the one at the cursor", {true, true}, 8, 8, 8, 0},
        {"backwards from the cursor inside an occurrence", {true, true}, 9, 9, 9, 8},
        {"backwards from the end", {true, false}, 0, 0, 0, 16},
        {"backwards from the start of the text", {true, true}, 0, 0, 0, std::nullopt},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Buscar(texto, "G01", caso.cursor, caso.inicio, caso.fin, caso.como), caso.esperado) << caso.que;
    // An empty search text is never found.
    EXPECT_EQ(Buscar(texto, "", 0, 0, 0, {}), std::nullopt);
    // Replace All is case-sensitive and an empty new text deletes.
    EXPECT_EQ(replaceAll(texto, "G01 ", ""), "X10\ng01 x20\nX30");
}

TEST(EditorCommands, StatesByTextSelectionAndDemonstration)
{
    // at() throws on a name the map lacks, so every listed command must be present. The first flag
    // is text present, the second a demonstration program and the fifth turns Undo on; the third
    // and fourth, together with text, turn on the clipboard commands.
    const auto sinTexto = EstadosAccionesEditor({false, false, true, true, false});
    for (const char* apagado : {"actGuardar", "actCortar", "actPegar", "actRenumerar", "actAnalizar", "actNombre",
                                "actDeshacer", "actImprimir", "actIrALinea"})
        EXPECT_FALSE(sinTexto.at(apagado)) << apagado;
    for (const char* encendido :
         {"actInsertarArchivo", "actListadosFuncionesISO", "actSalir", "actAyuda", "actEditar", "actMenuEditor"})
        EXPECT_TRUE(sinTexto.at(encendido)) << encendido;
    EXPECT_TRUE(EstadosAccionesEditor({false, false, false, false, true}).at("actDeshacer"));

    const auto conTexto = EstadosAccionesEditor({true, false, false, false, false});
    for (const char* accion : {"actGuardar", "actReemplazar", "actInsertarArchivo", "actAnalizar", "actRenumerar"})
        EXPECT_TRUE(conTexto.at(accion)) << accion;
    for (const char* accion : {"actCortar", "actCopiar", "actCopiaraArchivo", "actPegar", "actDeshacer"})
        EXPECT_FALSE(conTexto.at(accion)) << accion;
    const auto seleccion = EstadosAccionesEditor({true, false, true, true, true});
    for (const char* accion : {"actCortar", "actCopiar", "actCopiaraArchivo", "actPegar", "actDeshacer"})
        EXPECT_TRUE(seleccion.at(accion)) << accion;

    // The demonstration flag turns off Save, Replace, Insert file and Analyse whether or not there
    // is text.
    for (bool hayTexto : {false, true}) {
        const auto demo = EstadosAccionesEditor({hayTexto, true, true, true, true});
        for (const char* accion : {"actGuardar", "actReemplazar", "actInsertarArchivo", "actAnalizar"})
            EXPECT_FALSE(demo.at(accion)) << accion;
    }
}

} // namespace
