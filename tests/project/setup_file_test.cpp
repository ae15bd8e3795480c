/*
 * Checks TextoSetup, which renders a project's setup file text. It covers machine lines, the
 * control's analyser path taken from the program folder, offsets and tools, stock by shape and
 * fixture, and the ConversionError raised for values that are not numbers. millProject fills a
 * minimal valid mill project that each test then alters. EscribirSetup must leave no partial .stp
 * when conversion fails.
 */
#include "project_fixture.h"

#include "project/SetupFile.h"
#include "project/TPRJ.h"

#include "common/Errors.h"

#include <functional>

using namespace talvora;

namespace {

// Dimensiones are read as three minimum then three maximum values, giving a box from 0,0,-20 to
// 100,80,0. All origins are 0,0,0.
void millProject(TPRJ& project)
{
    project.Maquina.Tipomaquina = TipoMaquina::Fresa;
    project.Maquina.ControlText = "8050M";
    project.Maquina.Unidad = "0";
    project.Maquina.LimiteMaquina = "0,0,0,70,0,230";
    project.Maquina.CeroMaquina = "70,0,230";
    project.Maquina.OrigenPref = "0,0,0";
    project.Bruto.CodForma = "50";
    project.Bruto.Fijacion = "0";
    project.Bruto.Dimensiones = {"0", "0", "-20", "100", "80", "0"};
    project.Origen.Origenes.fill("0,0,0");
}

bool hasLine(const std::string& text, const std::string& line)
{
    // Requiring CRLF on both sides makes the match a whole line (or run of lines), not a prefix.
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

} // namespace

TEST_F(ProjectTest, SetupMachineLinesFollowTheProject)
{
    TPRJ project;
    millProject(project);
    std::string text = TextoSetup(project, programDir);
    EXPECT_TRUE(hasLine(text, "Machine_Travels0 = [0,0,0]"));
    // Travels are the last three limit values, written with three decimals.
    EXPECT_TRUE(hasLine(text, "Machine_Travels = [70.000,0.000,230.000]"));
    EXPECT_TRUE(hasLine(text, "Origin_Relocation = [70,0,230]"));
    EXPECT_TRUE(hasLine(text, "Machine_Datum = [70,0,230]"));
    EXPECT_TRUE(hasLine(text, "Units = MILLIMETERS"));
    // The control's analyser from its control.ini (found without regard to case), blanks as "*".
    EXPECT_TRUE(hasLine(text, "Control = Anal8050M.so"));
    project.Maquina.ControlText = "FANUC16IT";
    EXPECT_TRUE(hasLine(TextoSetup(project, programDir), "Control = CONTROLS/FANUC16IT/Analizador*FANUC.so"));
    project.Maquina.ControlText = "NOCONTROL";
    // A control with no control.ini falls back to the 8025T DLL path.
    EXPECT_TRUE(hasLine(TextoSetup(project, programDir), "Control = \\Controls\\8025T\\8025T.dll"));

    project.Maquina.LimiteMaquina = "0,0,0,70,0,x";
    project.Maquina.Unidad = "7";
    text = TextoSetup(project, programDir);
    // One non-numeric limit zeroes all three travels. Unit 7 writes no Units line in [MACHINE].
    EXPECT_TRUE(hasLine(text, "Machine_Travels = [0.000,0.000,0.000]"));
    const size_t machine = text.find("[MACHINE]");
    EXPECT_EQ(text.substr(machine, text.find("Machine_Travels0") - machine).find("Units"), std::string::npos);
}

TEST_F(ProjectTest, SetupMillOffsetsToolsAndDefaultTool)
{
    TPRJ project;
    millProject(project);
    project.Tools.Lineas = {"Tool=T3.3:^Fresa Type=FLAT _NumHta=3 _CORRECTOR=3 _D=10 _DESGR=0.05 _H=80 color=4 ",
                            "Tool=T4.1 Type=BALL _Corrector=1 _D=6 "};
    const std::string text = TextoSetup(project, programDir);
    // D is _D plus _DESGR, so 10 + 0.05 = 10.05. The offset number comes from the corrector key in
    // either case, and a tool with no _H gets H = 0.
    EXPECT_TRUE(hasLine(text, "[DIAMETER_OFFSET]\r\nD3 = 10.05\r\nD1 = 6"));
    EXPECT_TRUE(hasLine(text, "[LENGTH_OFFSET]\r\nH3 = 80\r\nH1 = 0"));
    // Keys starting with "_" and the ":^" text are stripped from tool lines. The first tool
    // becomes Default_Tool, and an empty list writes none.
    EXPECT_TRUE(
        hasLine(text, "[TOOLS]\r\nTool=T3.3 Type=FLAT color=4 \r\nTool=T4.1 Type=BALL \r\nDefault_Tool = T3.3"));

    project.Tools.Lineas.clear();
    EXPECT_EQ(TextoSetup(project, programDir).find("Default_Tool"), std::string::npos);
}

TEST_F(ProjectTest, SetupMillStockByShapeAndFixture)
{
    struct Case {
        std::string codForma, fijacion;
        std::vector<std::string> lines;
    };
    // The box lengths are max minus min: 100, 80 and 0-(-20)=20. Code -1 renders as the box shape
    // 50. Fixture 1 on a box adds a 20-wide jaw on each side at x -20 and x 100.
    const Case cases[] = {
        {"-1", "0", {"STOCK=BOX xyz0=[0,0,-20] Lengths=[100,80,20]"}},
        {"50",
         "1",
         {"STOCK=BOX xyz0=[0,0,-20] Lengths=[100,80,20]", "STOCK=BOX_FIXT xyz0=[-20,5,-30] Lengths=[20,70,20]",
          "STOCK=BOX_FIXT xyz0=[100,5,-30] Lengths=[20,70,20]"}},
        {"52", "0", {"STOCK=CYLINDER_Y xyz0=[0,0,-20] Diameter=80 Height=100"}},
        {"53",
         "1",
         {"STOCK=CYLINDER_Z xyz0=[0,0,-20] Diameter=80 Height=100", "STOCK=BOX_FIXT xyz0=[5,5,5] Lengths=[5,5,5]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codForma + "/" + c.fijacion);
        TPRJ project;
        millProject(project);
        project.Bruto.CodForma = c.codForma;
        project.Bruto.Fijacion = c.fijacion;
        std::string expected = "STK_file = <NONE>";
        for (const auto& line : c.lines) expected += "\r\n" + line;
        EXPECT_TRUE(hasLine(TextoSetup(project, programDir), expected + "\r\nOrigin_Relocation = [70,0,230]"));
    }
    TPRJ project;
    millProject(project);
    project.Bruto.CodForma = "-1";
    TextoSetup(project, programDir);
    // The fallback applies only to the rendered text; CodForma is overwritten with "50" in the
    // project itself.
    EXPECT_EQ(project.Bruto.CodForma, "50"); // kept in the project
}

TEST_F(ProjectTest, SetupLatheStockBoreAndChuck)
{
    TPRJ project;
    project.Maquina.Tipomaquina = TipoMaquina::Torno;
    project.Maquina.ControlText = "FANUC16IT";
    project.Maquina.LimiteMaquina = "0,0,0,0,0,0";
    project.Maquina.CeroMaquina = "0,0,0";
    project.Maquina.OrigenPref = "0,0,0";
    project.Origen.Origenes.fill("0,0,0");
    project.Bruto.Fijacion = "1";
    project.Bruto.Dimensiones = {"0", "100", "60", "30", "20", "0"};
    project.Tools.Lineas = {"Tool=T1.1 Type=DIAMOND _CORRECTOR=1 _D=10 "};
    const std::string text = TextoSetup(project, programDir);
    // A lathe writes both offset sections empty even with a _D tool.
    EXPECT_TRUE(hasLine(text, "[DIAMETER_OFFSET]\r\n\r\n[LENGTH_OFFSET]\r\n\r\n[STOCK]"));
    // The 60 diameter cylinder starts at -30, half the diameter, and the 20 bore starts at z 70,
    // i.e. 100 minus its depth 30.
    EXPECT_TRUE(hasLine(text, "STK_file = <NONE>\r\n"
                              "STOCK=CYLINDER_Z xyz0=[-30,-30,0] Diameter=60 Height=100\r\n"
                              "STOCK=CYLHOLE_Z xyz0=[-10,-10,70] Diameter=20 Height=30\r\n"
                              "STOCK=ZCYL_FIXT xyz0=[-39,-39,0] Diameter=78 Height=30"));
    // The lathe default tool is T0.1, not the first tool of the list.
    EXPECT_TRUE(hasLine(text, "Default_Tool = T0.1"));
}

TEST_F(ProjectTest, SetupNamesTheKeyAndValueThatAreNotNumbers)
{
    struct Case {
        std::function<void(TPRJ&)> spoil;
        std::string key, value;
    };
    // Origenes[1] is reported as G54 and [2] as G55. A four-field origin reports the whole value,
    // a bad single field reports just that field, and a missing third field reports an empty
    // value.
    const Case cases[] = {
        {[](TPRJ& p) { p.Bruto.Dimensiones[3] = "cien"; }, "XMin/Long", "cien"},
        {[](TPRJ& p) { p.Origen.Origenes[1] = "0,0,-12,5"; }, "G54", "0,0,-12,5"},
        {[](TPRJ& p) { p.Origen.Origenes[2] = "0,a,0"; }, "G55", "a"},
        {[](TPRJ& p) { p.Maquina.CeroMaquina = "0,0"; }, "CeroMaquina", ""},
        {[](TPRJ& p) { p.Tools.Lineas = {"Tool=T1.1 _D=1,5 "}; }, "_D", "1,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TPRJ project;
        millProject(project);
        c.spoil(project);
        try {
            TextoSetup(project, programDir);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.key(), c.key);
            EXPECT_EQ(error.value(), c.value);
        }
    }
}

TEST_F(ProjectTest, AFailedSetupLeavesNoPartialFile)
{
    TPRJ project;
    millProject(project);
    project.Bruto.Dimensiones[0] = "x";
    EXPECT_THROW(project.EscribirSetup(dir / "p.prj"), ConversionError);
    // The conversion runs before the file is opened, so no .stp is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.stp"));
}
