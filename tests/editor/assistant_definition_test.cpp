/*
 * Unit tests for the assistant's non-graphical parts. They cover reading a control's text
 * definition into modes of typed parameters, loading that definition from a tab-separated language
 * file, and checking typed values against each parameter's sign and digit limits. They also cover
 * building, locating, reading back and rewriting a call on a program line. Modes are made either
 * by parsing definition text or with the campo and modo helpers, which set only the fields a case
 * needs. LeerLlamada fills each parameter's actual value and returns the chosen mode, and
 * ReescribirLlamada then writes the introduced values back into the same line.
 */
#include "editor/DefinicionAsistente.h"
#include "editor/LlamadaAsistente.h"
#include "editor/TextosAsistente.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

TEST(AssistantDefinition, ParameterLinesGiveTheFieldsLimits)
{
    // One parameter line and the field it must produce; signo comes out 2 for a leading + and 0
    // for -, * or no sign at all, as the cases show.
    struct Case {
        const char* linea;
        bool requerido;
        const char* nombre;
        int signo, enteros, decimales;
        const char* porDefecto;
    };
    // A leading = marks the field required and a space leaves it optional. The name runs up to the
    // sign or digits and may contain = itself, as P13=K shows, or be empty. The two numbers give
    // integer then decimal digits, and a third word is kept as the default text. So =U +3 4 2.5
    // gives a required U with signo 2, 3 integer and 4 decimal digits, and default 2.5.
    const Case cases[] = {
        {"=X +4 3", true, "X", 2, 4, 3, ""},
        {" X -5 4", false, "X", 0, 5, 4, ""},
        {"=P13=K +4 0", true, "P13=K", 2, 4, 0, ""},
        {"= +3 2", true, "", 2, 3, 2, ""},
        {"-4 3", false, "", 0, 4, 3, ""},
        {"=4 3", true, "", 0, 4, 3, ""},
        {"=U +3 4 2.5", true, "U", 2, 3, 4, "2.5"},
        {" F *5 4 0.2", false, "F", 0, 5, 4, "0.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linea);
        // Each line is wrapped in a minimal one-mode record whose other sections are empty or hold
        // one label, so only the values section differs between cases; the record ends with the *
        // line.
        const std::string texto = std::string("G1\r\nModo Uno\r\n\r\nUno\r\n\r\n-\r\n-\r\nEtiqueta\r\n-\r\n") +
                                  c.linea + "\r\n-\r\n-\r\n\r\n*";
        const auto modos = LeerDefinicion(texto, "G01");
        // Exactly one mode and one field must come back, so a parameter line is never split into
        // several fields.
        ASSERT_EQ(modos.size(), 1u);
        ASSERT_EQ(modos[0].valores.size(), 1u);
        const TValor& v = modos[0].valores[0];
        EXPECT_EQ(v.requerido, c.requerido);
        EXPECT_EQ(v.nombre, c.nombre);
        EXPECT_EQ(v.signo, c.signo);
        EXPECT_EQ(v.digitosEnteros, c.enteros);
        EXPECT_EQ(v.digitosDecimales, c.decimales);
        EXPECT_EQ(v.porDefecto, c.porDefecto);
    }
}

TEST(AssistantDefinition, ReadsEveryModeRecordWithItsSections)
{
    // Three mode records. The first ends with a picture, a + line and ;;;;;. The second leaves its
    // picture line blank and names a document after +. The third has every section empty and ends
    // with *. The line after * is never read, so four Modo lines give only three modes.
    const std::string texto = "G02\r\nModo Centro\r\nx\r\nArco por centro\r\nx\r\nPrimera\r\n\r\nSegunda\r\n-\r\n"
                              "G02 X Z I K\r\n-\r\nCota X\r\nCentro I\r\n-\r\n X -5 4\r\n\r\n I -5 4\r\n-\r\n"
                              "Nota\r\n-\r\nArco.svg\r\n+\r\n;;;;;\r\nModo Radio\r\n\r\nArco por radio\r\n\r\n-\r\n"
                              "G02 X Z R\r\n-\r\nRadio R\r\n-\r\n=R -5 4\r\n-\r\n-\r\n\r\n+\r\nArco.pdf\r\n"
                              "texto saltado @\r\nModo Tercero\r\n\r\nTercero\r\n\r\n-\r\n-\r\n-\r\n-\r\n-\r\n\r\n*\r\n"
                              "Modo nunca leído\r\n";
    const auto modos = LeerDefinicion(texto, "G02");
    ASSERT_EQ(modos.size(), 3u);
    // The function name comes from the record's first line, while nombreModo drops the leading
    // word Modo.
    EXPECT_EQ(modos[0].nombre, "G02");
    EXPECT_EQ(modos[0].nombreModo, "Centro");
    EXPECT_EQ(modos[0].titulo, "Arco por centro");
    // Blank lines inside a section are skipped, so Primera, blank, Segunda gives two description
    // lines; the first mode's values section likewise yields two fields across its blank line.
    EXPECT_EQ(modos[0].descripcion, (std::vector<std::string>{"Primera", "Segunda"}));
    EXPECT_EQ(modos[0].formato, std::vector<std::string>{"G02 X Z I K"});
    EXPECT_EQ(modos[0].etiquetas, (std::vector<std::string>{"Cota X", "Centro I"}));
    ASSERT_EQ(modos[0].valores.size(), 2u);
    EXPECT_EQ(modos[0].valores[1].nombre, "I");
    EXPECT_EQ(modos[0].notas, std::vector<std::string>{"Nota"});
    EXPECT_EQ(modos[0].dibujo, "Arco.svg");
    // No document after the + line leaves masInformacion empty, and a blank picture line leaves
    // dibujo empty, as the second mode shows.
    EXPECT_EQ(modos[0].masInformacion, "");
    EXPECT_EQ(modos[1].nombreModo, "Radio");
    EXPECT_EQ(modos[1].dibujo, "");
    EXPECT_EQ(modos[1].masInformacion, "Arco.pdf");
    // The = before R in the second mode's parameter line marks the radius required.
    EXPECT_TRUE(modos[1].valores[0].requerido);
    EXPECT_EQ(modos[2].nombreModo, "Tercero");
    // All-empty sections still give a mode, one with no fields.
    EXPECT_TRUE(modos[2].valores.empty());
}

TEST(AssistantDefinition, LoadingTellsAMissingFileFromAMissingDefinition)
{
    // The process id in the folder name keeps concurrent runs from sharing files.
    const fs::path carpeta = fs::temp_directory_path() / ("assistant_def_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const fs::path fichero = carpeta / "8050M.sib";
    try {
        // The file does not exist yet, so loading must fail with the control-language error
        // carrying the path as its detail.
        CargarDefinicion(fichero, "8050M", "G81", 1);
        ADD_FAILURE() << "no file";
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.number(), msg::IdiomaControlFalta);
        EXPECT_EQ(e.detail(), fichero.string());
    }
    // A header row naming two languages, then one key, a tab, the G00 record with its line breaks
    // written as backslash escapes, and an empty second-language column. Only the G00 key exists,
    // so asking for G81 must fail.
    std::ofstream(fichero) << "#sib\tEspañol\tEnglish\n8050M_AST_G00\tG00\\r\\nModo Rápido\\r\\n\\r\\nRápido\\r\\n"
                              "\\r\\n-\\r\\n-\\r\\n-\\r\\n-\\r\\n-\\r\\n\\r\\n*\t\n";
    try {
        CargarDefinicion(fichero, "8050M", "G81", 1);
        ADD_FAILURE() << "no definition";
    } catch (const NumberedError& e) {
        // The missing key is made of control, _AST_ and function, and is passed as the message's
        // argument.
        EXPECT_EQ(e.number(), texto::SinAsistente);
        EXPECT_EQ(e.arguments(), std::vector<std::string>{"8050M_AST_G81"});
    }
    // A language without its own text falls back to the first.
    EXPECT_EQ(CargarDefinicion(fichero, "8050M", "G00", 2).at(0).titulo, "Rápido");
    fs::remove_all(carpeta);
}

// Builds a field with only a name, a sign rule and digit limits; every other member keeps the
// value a default-constructed TValor has.
TValor campo(const char* nombre, int signo, int enteros, int decimales)
{
    TValor v;
    v.nombre = nombre;
    v.signo = signo;
    v.digitosEnteros = enteros;
    v.digitosDecimales = decimales;
    return v;
}

TEST(AssistantValue, OutOfLimitsIsRefusedWithTheReason)
{
    // x accepts either sign with 4 integer and 3 decimal digits, f only positive values with 3 and
    // 2, and t only positive whole numbers of up to 4 digits.
    const TValor x = campo("X", 0, 4, 3), f = campo("F", 2, 3, 2), t = campo("T", 2, 4, 0);
    struct Case {
        const TValor& valor;
        const char* texto;
        int mensaje;
        const char* limite;
    };
    // mensaje 0 means accepted, and limite is the allowed digit count put into the message. An
    // empty field passes, a comma or a lone sign is not a number, and 0101 fits t. 1. on t is
    // refused as decimals with limit 0, because t allows none.
    const Case cases[] = {
        {x, "", 0, ""},
        {x, "-1234.567", 0, ""},
        {x, "+12", 0, ""},
        {x, "12345", texto::DemasiadosEnteros, "4"},
        {x, "1.2345", texto::DemasiadosDecimales, "3"},
        {x, "1,5", texto::NoNumerico, ""},
        {x, "-", texto::NoNumerico, ""},
        {x, "1.2.3", texto::NoNumerico, ""},
        {f, "-0.1", texto::SoloPositivo, ""},
        {f, "0.25", 0, ""},
        {t, "0101", 0, ""},
        {t, "1.", texto::DemasiadosDecimales, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        const RechazoValor r = ComprobarValor(c.valor, c.texto);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.limite, c.limite);
    }
    // While typing, a lone sign or a trailing point may stand; the limits still hold.
    EXPECT_EQ(ComprobarValorParcial(x, "-").mensaje, 0);
    EXPECT_EQ(ComprobarValorParcial(x, "12.").mensaje, 0);
    // The sign is judged as soon as it is typed: on a positive-only field even a lone minus is
    // refused.
    EXPECT_EQ(ComprobarValorParcial(f, "-").mensaje, texto::SoloPositivo);
    EXPECT_EQ(ComprobarValorParcial(x, "12345").mensaje, texto::DemasiadosEnteros);
    // A letter is refused at once, not only on the final check.
    EXPECT_EQ(ComprobarValorParcial(x, "1a").mensaje, texto::NoNumerico);
}

// Builds a mode for funcion with one field per pair, each taking either sign with 5 integer and 4
// decimal digits, and holding the pair's text as the value typed in the dialog.
TModoAsistente modo(const char* funcion, std::vector<std::pair<const char*, const char*>> valores)
{
    TModoAsistente m;
    m.nombre = funcion;
    for (const auto& [nombre, valor] : valores) {
        TValor v = campo(nombre, 0, 5, 4);
        v.introducido = valor;
        m.valores.push_back(v);
    }
    return m;
}

TEST(AssistantCall, InsertWritesTheCallInTheControlsStyle)
{
    struct Case {
        TModoAsistente modo;
        EstiloFormato estilo;
        const char* llamada;
    };
    // In Iso, fields sharing a name join with dots into one word (N10.20.3, T2.2), and empty
    // values are left out. IsoComentario writes P0=K words the same way. Libre writes unnamed
    // fields as a parenthesised list that keeps an inner empty slot but not the trailing one, so
    // 10,0,,-20 loses only the fifth. The R assignments of LCYC82 go on a line before the call,
    // while the X= and Z= of G01 stay after it on one line.
    const Case cases[] = {
        {modo("G25", {{"N", "10"}, {"N", "20"}, {"N", "3"}}), EstiloFormato::Iso, "G25 N10.20.3"},
        {modo("G01", {{"X", "10"}, {"Z", ""}, {"F", "0.2"}}), EstiloFormato::Iso, "G01 X10 F0.2"},
        {modo("G81", {{"P0=K", "20"}, {"P1=K", "-5"}}), EstiloFormato::IsoComentario, "G81 P0=K20 P1=K-5"},
        {modo("T", {{"T", "2"}, {"T", "2"}}), EstiloFormato::Iso, "T2.2"},
        {modo("T", {{"T", "0101"}}), EstiloFormato::Iso, "T0101"},
        {modo("M03", {{"S", "1200"}}), EstiloFormato::Iso, "M03 S1200"},
        {modo("M05", {}), EstiloFormato::Iso, "M05"},
        {modo("CYCLE81", {{"", "10"}, {"", "0"}, {"", ""}, {"", "-20"}, {"", ""}}), EstiloFormato::Libre,
         "CYCLE81(10,0,,-20)"},
        {modo("POCKET1", {{"", "5"}}), EstiloFormato::Libre, "POCKET1(5)"},
        {modo("LCYC82", {{"R101=", "10"}, {"R102=", "2"}}), EstiloFormato::Libre, "R101=10 R102=2\nLCYC82"},
        {modo("G01", {{"X=", "10"}, {"Z=", "5"}}), EstiloFormato::Libre, "G01 X=10 Z=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.llamada);
        EXPECT_EQ(ConstruirLlamada(c.modo, c.estilo), c.llamada);
    }
}

TEST(AssistantCall, AnInsertedBlockIsKeptApartFromTheWordsAroundIt)
{
    struct Case {
        const char *antes, *bloque, *despues, *separadorAntes, *separadorDespues;
    };
    // The separators are what must go between the surrounding text and the block. A space goes
    // where a word would otherwise touch it, and nothing where whitespace, a tab or the line edge
    // already parts them. A block spanning lines is parted by a line break instead, still with
    // none at the start of a line.
    const Case cases[] = {
        {"N10", "G01 X10", "X5", " ", " "},
        {"N10 ", "G01 X10", " X5", "", ""},
        {"", "G01 X10", "", "", ""},
        {"N10\t", "G01", "", "", ""},
        {"N10", "R1=5\nLCYC93", "G00", "\n", "\n"},
        {"", "R1=5\nLCYC93", "G00", "", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.antes) + "|" + c.despues);
        const Separadores s = SepararBloque(c.antes, c.bloque, c.despues);
        EXPECT_EQ(s.antes, c.separadorAntes);
        EXPECT_EQ(s.despues, c.separadorDespues);
    }
}

TEST(AssistantCall, FindsTheFunctionWordAtTheCursorOnTheTidiedLine)
{
    struct Case {
        const char* linea;
        int columna;
        EstiloFormato estilo;
        const char* funcion;
        const char* prefijo;
        const char* llamada;
    };
    // columna counts characters from the line start and may fall on the word's first character or
    // just past its last. The line is tidied first: letters are upper-cased, G1 is named G01
    // although the call text keeps G1, and a space is put between a Libre function and its
    // parenthesis. prefijo is the tidied text before the function word and llamada the rest,
    // comment included.
    const Case cases[] = {
        {"n10 g1 x10 ;fin", 5, EstiloFormato::Iso, "G01", "N10 ", "G1 X10 ;fin"},
        {"N10 G1 X10", 6, EstiloFormato::Iso, "G01", "N10 ", "G1 X10"}, // at the word's end
        {"G0 T2.2 M6", 7, EstiloFormato::Iso, "T", "G0 ", "T2.2 M6"},
        {"G90 G81 P0=K5", 4, EstiloFormato::IsoComentario, "G81", "G90 ", "G81 P0=K5"},
        {"N10 CYCLE81(10,0,2)", 6, EstiloFormato::Libre, "CYCLE81", "N10 ", "CYCLE81 (10,0,2)"},
        {"LCYC82", 2, EstiloFormato::Libre, "LCYC82", "", "LCYC82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linea);
        const auto llamada = LlamadaEnCursor(c.linea, c.columna, c.estilo);
        ASSERT_TRUE(llamada);
        EXPECT_EQ(llamada->funcion, c.funcion);
        EXPECT_EQ(llamada->prefijo, c.prefijo);
        EXPECT_EQ(llamada->llamada, c.llamada);
    }
    // No call is found with the cursor in trailing spaces, on an empty line, or inside a ; comment
    // in Iso or a parenthesised comment in IsoComentario.
    EXPECT_FALSE(LlamadaEnCursor("G01 X10   ", 9, EstiloFormato::Iso));
    EXPECT_FALSE(LlamadaEnCursor("", 0, EstiloFormato::Iso));
    EXPECT_FALSE(LlamadaEnCursor("G01 X10 ;G02 LATER", 10, EstiloFormato::Iso)) << "a word in the comment";
    EXPECT_FALSE(LlamadaEnCursor("G01 X10 (G02)", 10, EstiloFormato::IsoComentario));
}

// Edit mode: a value cleared, another filled, the rest of the line untouched.
TEST(AssistantCall, EditingRewritesOnlyTheValuesThatChanged)
{
    // All three fields start empty so that what LeerLlamada reads shows in actual.
    std::vector<TModoAsistente> modos = {modo("G01", {{"X", ""}, {"Y", ""}, {"Z", ""}})};
    const std::string llamada = "G01 X10 Y20 M8 ;keep";
    // The index of the chosen mode comes back. Words the mode lacks, such as M8, are passed over,
    // and Z, absent from the call, reads as empty.
    ASSERT_EQ(LeerLlamada(modos, llamada, EstiloFormato::Iso), 0u);
    EXPECT_EQ(modos[0].valores[0].actual, "10");
    EXPECT_EQ(modos[0].valores[1].actual, "20");
    EXPECT_EQ(modos[0].valores[2].actual, "");
    // The introduced values stand for the dialog's fields: X unchanged, Y cleared, Z filled.
    modos[0].valores[0].introducido = "10";
    modos[0].valores[1].introducido = "";
    modos[0].valores[2].introducido = "5";
    // Y20 goes and Z5 takes its place after X10, while M8 and the comment stay as they were.
    EXPECT_EQ(ReescribirLlamada(modos[0], llamada, EstiloFormato::Iso), "G01 X10 Z5 M8 ;keep");

    // A parameter with no earlier one present goes to the end of the code part.
    modos[0].valores = modo("G01", {{"X", "1"}, {"Y", "20"}, {"Z", ""}}).valores;
    EXPECT_EQ(ReescribirLlamada(modos[0], "G01 Y20 ;c", EstiloFormato::Iso), "G01 Y20 X1 ;c");

    // One parameter alone is no dotted reference: its decimals stay its own.
    std::vector<TModoAsistente> retroceso = {modo("G75", {{"R", ""}})};
    // With only one R field, R0.5 is a single value whose point is a decimal point.
    ASSERT_EQ(LeerLlamada(retroceso, "G75 R0.5", EstiloFormato::Iso), 0u);
    EXPECT_EQ(retroceso[0].valores[0].actual, "0.5");

    // A dotted reference is rewritten as one word.
    TModoAsistente salto = modo("G25", {{"N", ""}, {"N", ""}, {"N", ""}});
    std::vector<TModoAsistente> saltos = {salto};
    // The two dotted numbers fill the first two N fields in order; the third, absent, reads empty.
    ASSERT_EQ(LeerLlamada(saltos, "G25 N10.20", EstiloFormato::Iso), 0u);
    EXPECT_EQ(saltos[0].valores[1].actual, "20");
    EXPECT_EQ(saltos[0].valores[2].actual, "");
    saltos[0].valores[0].introducido = "10";
    saltos[0].valores[1].introducido = "30";
    saltos[0].valores[2].introducido = "2";
    // All three values are joined again into one dotted word, with the third appended.
    EXPECT_EQ(ReescribirLlamada(saltos[0], "G25 N10.20", EstiloFormato::Iso), "G25 N10.30.2");

    // Free-form cycles keep their argument positions.
    std::vector<TModoAsistente> ciclo = {modo("CYCLE81", {{"", ""}, {"", ""}, {"", ""}})};
    // The empty second argument reads as empty and keeps its slot.
    ASSERT_EQ(LeerLlamada(ciclo, "CYCLE81(10,,2) ;x", EstiloFormato::Libre), 0u);
    EXPECT_EQ(ciclo[0].valores[0].actual, "10");
    EXPECT_EQ(ciclo[0].valores[1].actual, "");
    ciclo[0].valores[0].introducido = "12";
    ciclo[0].valores[2].introducido = "2";
    // Only the first argument changes; the empty slot and the comment after the call are kept.
    EXPECT_EQ(ReescribirLlamada(ciclo[0], "CYCLE81(10,,2) ;x", EstiloFormato::Libre), "CYCLE81(12,,2) ;x");

    // The parameter line of a cycle that takes one is read joined before the call and written anew.
    std::vector<TModoAsistente> lcyc = {modo("LCYC82", {{"R101=", ""}, {"R102=", ""}})};
    // The assignments before LCYC82 on the same line are read into the R fields.
    ASSERT_EQ(LeerLlamada(lcyc, "R101=10 R102=2 LCYC82", EstiloFormato::Libre), 0u);
    EXPECT_EQ(lcyc[0].valores[1].actual, "2");
    lcyc[0].valores[0].introducido = "10";
    lcyc[0].valores[1].introducido = "4";
    // The rewrite splits the call, with the assignments on one line and the cycle name on the
    // next.
    EXPECT_EQ(ReescribirLlamada(lcyc[0], "R101=10 R102=2 LCYC82", EstiloFormato::Libre), "R101=10 R102=4\nLCYC82");
}

TEST(AssistantCall, TheModeThatExplainsTheCallBestIsChosen)
{
    const std::vector<TModoAsistente> arco = {modo("G02", {{"X", ""}, {"Z", ""}, {"I", ""}, {"K", ""}, {"F", ""}}),
                                              modo("G02", {{"X", ""}, {"Z", ""}, {"R", ""}, {"F", ""}})};
    struct Case {
        const char* llamada;
        std::optional<size_t> modo;
    };
    const Case cases[] = {
        {"G02 X10 Z5 I3 K0 F0.1", 0}, {"G02 X10 Z5 R3", 1}, {"G02 X10", 1}, {"G02", 1}, {"G02 Q5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.llamada);
        // Each case gets a fresh copy because LeerLlamada writes the values it reads into the
        // modes.
        std::vector<TModoAsistente> modos = arco;
        EXPECT_EQ(LeerLlamada(modos, c.llamada, EstiloFormato::Iso), c.modo);
    }
    // The longest address wins: P13=K is not read as P1=K.
    std::vector<TModoAsistente> perfil = {modo("G68", {{"P1=K", ""}, {"P13=K", ""}})};
    // Whatever the order in the call, each word goes to the field whose address it matches in
    // full.
    ASSERT_EQ(LeerLlamada(perfil, "G68 P13=K10 P1=K2", EstiloFormato::Iso), 0u);
    EXPECT_EQ(perfil[0].valores[0].actual, "2");
    EXPECT_EQ(perfil[0].valores[1].actual, "10");
}

} // namespace
