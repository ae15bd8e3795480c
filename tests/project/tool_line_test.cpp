/*
 * These tests check that a JuegoHerramienta reads a tool line of "key=value " tokens and writes it
 * back. IdaYVuelta picks the lathe or milling kind from the line's keys, reads the line with
 * LeerLinea, collects the keys it could not read, and writes the line again under the name taken
 * from Tool=. The cases cover byte-exact round trips of sample lines and of the bundled example
 * projects, the fixed key order of a default insert, unknown keys kept in place, and missing,
 * repeated or malformed tokens. They also cover the parts built by reading, the decimal separator,
 * and the repaint callback.
 */
#include "project/JuegoHerramienta.h"
#include "project/TTools.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace talvora;

namespace {

// A line counts as a lathe line when NTGNAME= or Rot_mode= appears anywhere in it. For example,
// the BULL line has neither key and is read as TipoFresa, while the NTG case has only Rot_mode=
// and is read as TipoTorno.
TTipo TipoDeLinea(const std::string& linea)
{
    return linea.find("NTGNAME=") != std::string::npos || linea.find("Rot_mode=") != std::string::npos
               ? TTipo::TipoTorno
               : TTipo::TipoFresa;
}

// Reads a line into a fresh tool set of the line's kind and writes it back under its own name.
std::string IdaYVuelta(const std::string& linea, std::vector<std::string>* errores = nullptr, char separador = '.')
{
    // The kind and the separator must be set before LeerLinea, because both shape the reading. An
    // unknown milling Type is read as FLAT, a lathe NTG line is kept whole, and numbers are parsed
    // with the separator in force.
    JuegoHerramienta juego;
    juego.Tipo = TipoDeLinea(linea);
    juego.formato.separador = separador;
    // LeerLinea returns the keys whose values could not be read as numbers. An empty vector means
    // the whole line was read.
    std::vector<std::string> leidos = juego.LeerLinea(linea);
    if (errores) *errores = leidos;
    // The line is written under juego.Tool, the value read from the Tool= token, so a round trip
    // reproduces the original name.
    return juego.EscribirLinea(juego.Tool);
}

// Every line must come back byte for byte, including the trailing blank after the last token. Any
// line that loses a key, reorders keys or reformats a number fails this test.
TEST(ToolLine, RealLinesRoundTripByteExact)
{
    // The sample lines cover the lathe insert shapes (with and without a bar) and the milling
    // cutter types. In names, "^" stands for a blank, so "Ranura^redonda" must survive unchanged.
    std::vector<std::string> lineas = {
        "Tool=T4.4:^Triangular _NumHta=4 _Corrector=4 _Descrip=Triangular Quadrant=3 Type=TRIANGLE Part_number= "
        "NTGNAME=<USER> Orient.=10.00000 _Orient.=110.00000 IC=5.77350 _IC=10.00000 _DesgR=0.00000 _DesgL=0.00000 "
        "_DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.40000 _CodForma=2 P.Pnt=[0.0,0.0] H_Type=SIMPLEBAR "
        "H_Width=20.00000 H_Hght=25.00000 H_Clr_X=0.00000 H_Clr_Z=0.00000 H_Ang=45.00000 H_minD=0 Home_Name=<NONE> "
        "Rot_mode=CW color=255 ",
        "Tool=T5.5:^Cuadrada _NumHta=5 _Corrector=5 _Descrip=Cuadrada Quadrant=2 Type=SQUARE Part_number= "
        "NTGNAME=<USER> Orient.=45.00000 _Orient.=45.00000 IC=12.70000 _IC=12.70000 _DesgR=0.00000 _DesgL=0.00000 "
        "_DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.80000 _CodForma=5 P.Pnt=[0.0,0.0] Home_Name=<NONE> "
        "Rot_mode=CWW color=0 ",
        "Tool=T6.6:^Pentagonal _NumHta=6 _Corrector=6 _Descrip=Pentagonal Quadrant=4 Type=PENTAGONAL Part_number= "
        "NTGNAME=<USER> Orient.=0.00000 _Orient.=72.00000 IC=11.01106 _IC=8.00000 _DesgR=0.00000 _DesgL=0.00000 "
        "_DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.00000 _CodForma=1 P.Pnt=[0.0,0.0] Rot_mode=CW color=0 ",
        "Tool=T7.7:^Hexagonal _NumHta=7 _Corrector=7 _Descrip=Hexagonal Quadrant=1 Type=HEXAGONAL Part_number= "
        "NTGNAME=<USER> Orient.=30.00000 _Orient.=30.00000 IC=10.39230 _IC=6.00000 _DesgR=0.00000 _DesgL=0.00000 "
        "_DiametroDesg=0.00000 _LongitudDesg=0.00000 r=1.20000 _CodForma=4 P.Pnt=[0.0,0.0] H_Type=SIMPLEBAR "
        "H_Width=16.00000 H_Hght=20.00000 H_Clr_X=2.00000 H_Clr_Z=3.00000 H_Ang=60.00000 H_minD=0 Home_Name=<NONE> "
        "Rot_mode=CW color=65280 ",
        "Tool=T8.8:^Ranura^redonda _NumHta=8 _Corrector=8 _Descrip=Ranura^redonda Quadrant=6 Type=BALL_GROOVE "
        "Part_number= NTGNAME=<USER> Orient.=0.00000 _Orient.=90.00000 IC=4.00000 _IC=4.00000 Height=15.00000 "
        "_DesgR=0.00000 _DesgL=0.00000 _DiametroDesg=0.50000 _LongitudDesg=-1.00000 r=0.00000 _CodForma=9 "
        "P.Pnt=[0.0,0.0] Rot_mode=CW color=0 ",
        "Tool=T9.9:^Botón _NumHta=9 _Corrector=9 _Descrip=Botón Quadrant=3 Type=BUTTON Part_number= NTGNAME=<USER> "
        "IC=10.00000 _IC=10.00000 _DesgR=0.01000 _DesgL=0.02000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 "
        "_CodForma=0 r=0.00000 P.Pnt=[0.0,0.0] H_Type=SIMPLEBAR H_Width=20.00000 H_Hght=25.00000 H_Clr_X=0.00000 "
        "H_Clr_Z=0.00000 H_Ang=45.00000 H_minD=0 Home_Name=<NONE> Rot_mode=CW color=0 ",
        "Tool=T10.10:^Roscar^M12 _NumHta=10 _Corrector=10 _Descrip=Roscar^M12 Quadrant=3 Type=THREAD Part_number= "
        "NTGNAME=<USER> IC=0.00000 Orient.=30.00000 _Orient.=30.00000 Alpha=60.00000 Height=1.50000 _DesgR=0.00000 "
        "_DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.10000 _CodForma=8 P.Pnt=[0.0,0.0] Rot_mode=CW "
        "color=0 ",
        "Tool=T11.11:^Broca^12 _NumHta=11 _Corrector=11 _Descrip=Broca^12 Quadrant=5 Type=LTH-DRILL Part_number= "
        "NTGNAME=<USER> IC=12.00000 Alpha=118.00000 Height=60.00000 _DesgR=0.00000 _DesgL=0.00000 "
        "_DiametroDesg=0.00000 _LongitudDesg=0.00000 _CodForma=0 r=0.00000 P.Pnt=[0.0,0.0] H_Type=SIMPLEBAR "
        "H_Width=12.00000 H_Hght=80.00000 H_Clr_X=0.00000 H_Clr_Z=0.00000 H_Ang=0.00000 H_minD=0 Home_Name=<NONE> "
        "Rot_mode=CW color=0 ",
        "Tool=T1.1:^M _NumHta=1 _Corrector=1 _Descrip=M Quadrant=1 Type=BULL Part_number= D=12.00000 H=25.00000 "
        "_D=12.00000 _H=60.00000 Corner_r=2.00000 _DesgR=0.00000 _DesgL=0.00000 Shank_D=12.00000 Shank_H=35.00000 "
        "H_Type=BULL H_D=30.00000 H_Corner_r=3.00000 H_Height=40.00000 color=255 ",
        "Tool=T1.1:^M _NumHta=1 _Corrector=1 _Descrip=M Quadrant=1 Type=RADIUS Part_number= D=10.00000 H=20.00000 "
        "_D=10.00000 _H=50.00000 Corner_r=3.00000 _DesgR=0.00000 _DesgL=0.00000 color=0 ",
        "Tool=T1.1:^M _NumHta=1 _Corrector=1 _Descrip=M Quadrant=1 Type=SPHERE Part_number= D=8.00000 _D=8.00000 "
        "_H=40.00000 _DesgR=0.00000 _DesgL=0.00000 Shank_D=4.00000 Shank_H=30.00000 color=0 ",
        "Tool=T1.1:^M _NumHta=1 _Corrector=1 _Descrip=M Quadrant=1 Type=CHAMFER Part_number= D=10.00000 H=15.00000 "
        "_D=10.00000 _H=50.00000 Tip_R=1.00000 Alpha=90.00000 _DesgR=0.00000 _DesgL=0.00000 H_Type=CHAMFER "
        "H_D=25.00000 H_Tip_R=12.00000 H_Alpha=60.00000 H_Height=30.00000 color=0 ",
        "Tool=T1.1:^M _NumHta=1 _Corrector=1 _Descrip=M Quadrant=1 Type=DOVE Part_number= D=12.00000 H=8.00000 "
        "_D=20.00000 _H=45.00000 Tip_R=20.00000 Alpha=60.00000 _DesgR=0.00000 _DesgL=0.00000 Shank_D=12.00000 "
        "Shank_H=40.00000 H_Type=BALL H_D=30.00000 H_Height=40.00000 color=0 ",
        "Tool=T1.1:^M _NumHta=1 _Corrector=1 _Descrip=M Quadrant=1 Type=TAPPER_BALL Part_number= D=4.00000 H=20.00000 "
        "_D=4.00000 _H=45.00000 Alpha=10.00000 _DesgR=0.00000 _DesgL=0.00000 Shank_D=6.00000 Shank_H=30.00000 color=0 ",
        "Tool=T2.1:^Bola _NumHta=1 _Corrector=1 _Descrip=Bola Quadrant=1 Type=BALL Part_number= D=6.00000 H=40.00000 "
        "_D=6.00000 _H=40.00000 _DesgR=0.00000 _DesgL=0.00000 color=0 ",
    };
    // The bundled example projects' tools.
    for (const char* ejemplo : {"Torno/EjeTorno.prj", "Fresa/PlacaFresa.prj"}) {
        // Each example project's tool lines come from TTools::Leer, so the lines the program
        // actually ships are held to the same round trip.
        TTools tools;
        tools.Leer(std::filesystem::path(TALVORA_SOURCE_DIR) / "resources/Plantillas" / ejemplo);
        // This assertion stops the loop from passing with nothing to check if a template held no
        // tool lines.
        ASSERT_FALSE(tools.Lineas.empty()) << ejemplo;
        lineas.insert(lineas.end(), tools.Lineas.begin(), tools.Lineas.end());
    }
    for (const std::string& linea : lineas) {
        std::vector<std::string> errores;
        EXPECT_EQ(IdaYVuelta(linea, &errores), linea);
        // Printing the line identifies which of the many lines left a key unread.
        EXPECT_TRUE(errores.empty()) << linea;
    }
}

// A tool set built by hand, with no line read, must be written with its keys in one fixed order,
// with the default values of a DIAMOND insert and of a SIMPLEBAR holder.
TEST(ToolLine, ADefaultDiamondWithABarIsWrittenInTheFixedOrder)
{
    JuegoHerramienta juego;
    juego.Tipo = TTipo::TipoTorno;
    juego.NumHta = 1;
    juego.Corrector = 1;
    juego.Descripcion = "Rough";
    juego.Cuadrante = 3;
    juego.herramienta = CrearHerramienta("DIAMOND");
    juego.herramienta->mostrada = true;
    // No shank is kept on this lathe set. The bar's keys (H_Type to H_minD, then Home_Name) come
    // from porta and follow P.Pnt in the written line.
    juego.mango.reset();
    juego.porta = CrearPorta("SIMPLEBAR");
    EXPECT_EQ(juego.EscribirLinea("T1.1:^Rough"),
              "Tool=T1.1:^Rough _NumHta=1 _Corrector=1 _Descrip=Rough Quadrant=3 Type=DIAMOND Part_number= "
              "NTGNAME=<USER> Orient.=25.00000 _Orient.=120.00000 IC=10.00000 _IC=10.00000 Alpha=35.00000 "
              "_DesgR=0.00000 _DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.00000 _CodForma=0 "
              "P.Pnt=[0.0,0.0] H_Type=SIMPLEBAR H_Width=3.00000 H_Hght=15.00000 H_Clr_X=0.00000 H_Clr_Z=0.00000 "
              "H_Ang=45.00000 H_minD=0 Home_Name=<NONE> Rot_mode=CW color=0 ");
    // STP holds the line that EscribirLinea produces. Both calls give the same text, so this check
    // does not depend on which argument is evaluated first.
    EXPECT_EQ(juego.STP, juego.EscribirLinea("T1.1:^Rough"));
    // Without a cutting part there is no line.
    juego.herramienta.reset();
    juego.porta.reset();
    // With herramienta gone, EscribirLinea returns an empty string, even when a name is given.
    EXPECT_EQ(juego.EscribirLinea("T1.1"), "");
}

// Keys the tool set does not know must be written back in the same place: before Tool=, at the
// end, between two known keys, several in a row (including a bare word with no "="), and Turret=
// inside a lathe line.
TEST(ToolLine, KeysTheToolSetDoesNotKnowAreCarriedWhereTheyStood)
{
    const std::string conocida = "Tool=T3.3:^Broca _NumHta=3 _Corrector=3 _Descrip=Broca Quadrant=1 Type=DRILL "
                                 "Part_number= D=6.80000 H=40.00000 _D=6.80000 _H=95.00000 Alpha=118.00000 "
                                 "_DesgR=0.00000 _DesgL=0.00000 color=255 ";
    // Each variant is built from one known DRILL line, so only the position of the unknown keys
    // changes between cases.
    for (const std::string& linea :
         {"Magic=1 " + conocida, conocida + "Axis_Dir=1 ",
          conocida.substr(0, conocida.find("Part_number")) + "F=20 Beta=0 " +
              conocida.substr(conocida.find("Part_number")),
          conocida + "_Dientes=4 _Material=2 sinigual ",
          std::string(
              "Tool=T1.1:^D _NumHta=1 _Corrector=1 _Descrip=D Quadrant=3 Turret=Front Type=DIAMOND Part_number= "
              "NTGNAME=<USER> Orient.=25.00000 _Orient.=120.00000 IC=10.00000 _IC=10.00000 Alpha=35.00000 "
              "_DesgR=0.00000 _DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.00000 _CodForma=0 "
              "P.Pnt=[0.0,0.0] Rot_mode=CW color=0 ")})
        EXPECT_EQ(IdaYVuelta(linea), linea);
}

TEST(ToolLine, MissingRepeatedAndMalformedTokens)
{
    // que names the case in the failure trace, escrita is the exact line expected back, and
    // errores lists the keys reported as unreadable.
    struct Caso {
        const char* que;
        std::string linea;
        std::string escrita;
        std::vector<std::string> errores;
    };
    // Every milling case here ends with this same tail, because none of their inputs sets these
    // keys.
    const std::string cola = "_DesgR=0.00000 _DesgL=0.00000 color=0 ";
    // In the malformed case, the expected errores list _NumHta before D, the reverse of their
    // order in the line. In the THREAD case, the written IC is 0 whatever was read, and the
    // written Orient. fits 90 − _Orient. − Alpha/2 = 90 − 55 − 30 = 5. The sample line T10 fits
    // the same formula: 90 − 30 − 30 = 30.
    const Caso casos[] = {
        {"missing keys take the class defaults",
         "Tool=T1.1 Type=BULL ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=BULL Part_number= D=5.00000 H=10.00000 "
         "_D=5.00000 _H=10.00000 Corner_r=0.00000 " +
             cola,
         {}},
        {"a later duplicate wins",
         "Tool=T1.1 Type=FLAT D=6 H=30 D=8 ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=FLAT Part_number= D=8.00000 H=30.00000 "
         "_D=5.00000 _H=10.00000 " +
             cola,
         {}},
        {"a value that is no number keeps its default, the rest is read",
         "Tool=T1.1 Type=FLAT D=ancho H=30 _NumHta=x ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=FLAT Part_number= D=5.00000 H=30.00000 "
         "_D=5.00000 _H=10.00000 " +
             cola,
         {"_NumHta", "D"}},
        {"a double blank ends the line",
         "Tool=T1.1 Type=FLAT D=6  H=30 ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=FLAT Part_number= D=6.00000 H=10.00000 "
         "_D=5.00000 _H=10.00000 " +
             cola,
         {}},
        {"a milling Type we do not know becomes a flat cutter",
         "Tool=T1.1 Type=LASER D=6 ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=FLAT Part_number= D=6.00000 H=10.00000 "
         "_D=5.00000 _H=10.00000 " +
             cola,
         {}},
        {"a lathe insert we cannot draw is kept whole",
         "Tool=T1.1 Quadrant=3 Type=NTG IC=5 Rot_mode=CW ",
         "Tool=T1.1 Quadrant=3 Type=NTG IC=5 Rot_mode=CW ",
         {}},
        {"any Rot_mode but CW is the set flag",
         "Tool=T1.1 Type=BUTTON Rot_mode=left ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=BUTTON Part_number= NTGNAME=<USER> "
         "IC=5.00000 _IC=5.00000 _DesgR=0.00000 _DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 "
         "_CodForma=0 r=0.00000 P.Pnt=[0.0,0.0] Rot_mode=CWW color=0 ",
         {}},
        {"H_Type <NONE> is a hidden bar",
         "Tool=T1.1 Type=BUTTON H_Type=<NONE> H_Width=9 Rot_mode=CW ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=BUTTON Part_number= NTGNAME=<USER> "
         "IC=5.00000 _IC=5.00000 _DesgR=0.00000 _DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 "
         "_CodForma=0 r=0.00000 P.Pnt=[0.0,0.0] Home_Name=<NONE> Rot_mode=CW color=0 ",
         {}},
        {"derived values are computed again",
         "Tool=T1.1 Type=THREAD IC=5 Orient.=55 _Orient.=55 Alpha=60 Rot_mode=CW ",
         "Tool=T1.1 _NumHta=0 _Corrector=0 _Descrip= Quadrant=1 Type=THREAD Part_number= NTGNAME=<USER> "
         "IC=0.00000 Orient.=5.00000 _Orient.=55.00000 Alpha=60.00000 Height=10.00000 _DesgR=0.00000 "
         "_DesgL=0.00000 _DiametroDesg=0.00000 _LongitudDesg=0.00000 r=0.00000 _CodForma=0 P.Pnt=[0.0,0.0] "
         "Rot_mode=CW color=0 ",
         {}},
    };
    // SCOPED_TRACE attaches the case's description to any failure inside this iteration.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        std::vector<std::string> errores;
        EXPECT_EQ(IdaYVuelta(caso.linea, &errores), caso.escrita);
        // Comparing whole vectors checks both which keys are reported and their order.
        EXPECT_EQ(errores, caso.errores);
    }
}

TEST(ToolLine, PartsAndValuesAfterReading)
{
    JuegoHerramienta juego;
    juego.Tipo = TTipo::TipoFresa;
    // The name keeps its "^" in Tool, but Descripcion is read with each "^" turned into a blank.
    juego.LeerLinea("Tool=T2.1:^Bola^fina _NumHta=2 _Corrector=1 _Descrip=Bola^fina Quadrant=1 Type=BALL D=6 ");
    EXPECT_EQ(juego.Tool, "T2.1:^Bola^fina");
    EXPECT_EQ(juego.Descripcion, "Bola fina");
    EXPECT_EQ(juego.NumHta, 2);
    EXPECT_EQ(juego.Corrector, 1);
    // Reading a milling line creates the cutter, the shank and the holder. Only the cutter is
    // marked as shown, because the line carries no shank or holder keys.
    ASSERT_TRUE(juego.herramienta && juego.mango && juego.porta);
    EXPECT_STREQ(juego.herramienta->Tipo(), "BALL");
    EXPECT_TRUE(juego.herramienta->mostrada);
    EXPECT_FALSE(juego.mango->mostrado);
    EXPECT_FALSE(juego.porta->mostrado);

    // The same object reads a second line of another kind. The kind is changed first because it
    // decides how this line is read, and the parts from the earlier reading are replaced.
    juego.Tipo = TTipo::TipoTorno;
    juego.LeerLinea("Tool=T5.5 Type=SQUARE _CodForma=7 _IC=12 ");
    EXPECT_STREQ(juego.herramienta->Tipo(), "SQUARE");
    EXPECT_EQ(juego.herramienta->codForma, 7);
    // ICDerivado takes its value from the _IC key (12 here).
    EXPECT_NEAR(juego.herramienta->ICDerivado(), 12, 1e-9);
    // This lathe line has no H_Type, so no holder is created.
    EXPECT_EQ(juego.porta, nullptr);
}

// With ',' in force, numbers are read with a comma and written with one, so "6,50000" comes back
// unchanged and no key is reported as unreadable.
TEST(ToolLine, TheDecimalSeparatorInForceIsUsedBothWays)
{
    const std::string linea = "Tool=T1.1 _NumHta=1 _Corrector=1 _Descrip= Quadrant=1 Type=FLAT Part_number= "
                              "D=6,50000 H=30,00000 _D=6,50000 _H=80,00000 _DesgR=0,01000 _DesgL=0,00000 color=0 ";
    std::vector<std::string> errores;
    EXPECT_EQ(IdaYVuelta(linea, &errores, ','), linea);
    EXPECT_TRUE(errores.empty());
}

} // namespace

namespace {

TEST(ToolLine, ASetterAsksForARepaintOnlyWhenTheValueChanges)
{
    int avisos = 0;
    // The constructor takes the repaint callback, and each call to it is counted here.
    JuegoHerramienta juego([&avisos] { ++avisos; });
    juego.LeerLinea("Tool=T1.1 Type=BULL D=6 Corner_r=1 color=5 ");
    THerramienta& fresa = *juego.herramienta;
    // The count is reset after reading so that only the setter calls below are counted.
    avisos = 0;
    // These calls repeat the values just read (D=6, Corner_r=1, color 5, and rotation off because
    // the line has no Rot_mode), so none of them may ask for a repaint.
    fresa.PonerValor(CampoHta::Ancho, 6);
    fresa.PonerValor(CampoHta::Esquina, 1);
    fresa.PonerColor(5);
    fresa.PonerRotacion(false);
    EXPECT_EQ(avisos, 0);
    // Each of these four calls changes a value, so each one asks for exactly one repaint.
    fresa.PonerValor(CampoHta::Ancho, 8);
    fresa.PonerValor(CampoHta::CodForma, 3);
    fresa.PonerColor(255);
    fresa.PonerRotacion(true);
    EXPECT_EQ(avisos, 4);
    // Derived values are not set.
    fresa.PonerValor(CampoHta::ICDerivado, 3);
    EXPECT_EQ(avisos, 4);
    EXPECT_EQ(fresa.ancho, 8);
    EXPECT_EQ(fresa.codForma, 3);
    EXPECT_EQ(fresa.color, 255);
}

} // namespace
