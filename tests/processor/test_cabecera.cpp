// Stock records from the set-up file's stock lines.
#include <gtest/gtest.h>

#include <cstdio>

#include "configuracion.h"

namespace talvora::proc {
namespace {

// Checks which stock records registros_stock builds from a list of set-up stock lines, by turning
// each record into one string and comparing the list with the expected one. A record is written as
// its code, then either its values or, when it has none, its text. The cases cover boxes, holes,
// cylinders, vise jaws taken from an earlier box, an STL fixture, lines that are skipped, a cap of
// five records and lathe stock.
std::vector<std::string> textos(const std::vector<RegistroStock>& registros)
{
    std::vector<std::string> t;
    for (const auto& r : registros) {
        std::string s = std::to_string(r.codigo);
        // A record with no values shows its text instead: the STL fixture case expects 24051
        // followed by STL_FIXTFILE.
        if (r.valores.empty()) s += " " + r.texto;
        for (double v : r.valores) {
            char n[32];
            // %g drops trailing zeros, so 20.0 prints as 20 while -32.5 stays -32.5.
            std::snprintf(n, sizeof n, " %g", v);
            s += n;
        }
        t.push_back(s);
    }
    return t;
}

struct Caso {
    const char* nombre;
    Maquina maquina;
    std::vector<std::string> lineas;
    std::vector<std::string> esperado;
};

class RegistrosDeStock : public ::testing::TestWithParam<Caso> {};

TEST_P(RegistrosDeStock, SonLosEsperados)
{
    const Caso& c = GetParam();
    // Fresa selects the 8050M variant, and any other machine the 8050T one.
    const Variante& v = c.maquina == Maquina::Fresa ? variante_8050M : variante_8050T;
    EXPECT_EQ(textos(registros_stock(v, c.lineas)), c.esperado);
}

const std::string caja = "STOCK=BOX xyz0=[0,0,-20] Lengths=[100,80,20]";
const std::string mordaza = "STOCK=BOX_FIXT xyz0=[7,7,7] Lengths=[1,2,3]";

// In the jaws case the two jaws flank the box at x -20 and x 100 (its start 0 plus its length
// 100), each 20 wide. Each spans y 5 to 75, 5 in from both edges of the 80, and z -30 to -10, 10
// below the box's floor. A cylinder's xyz0 is on its axis, so CYLINDER_Z at (0,0,0) with diameter
// 10 yields the corner (-5,-5,0).
INSTANTIATE_TEST_SUITE_P(
    Casos, RegistrosDeStock,
    ::testing::Values(
        Caso{"Box", Maquina::Fresa, {caja}, {"24000 0 0 -20 100 80 20"}},
        Caso{"BoxHole", Maquina::Fresa, {"STOCK=BOXHOLE xyz0=[1,2,3] Lengths=[4,5,6]"}, {"24001 1 2 3 4 5 6"}},
        Caso{"ViseJawsFromTheBoxTwiceIsFive",
             Maquina::Fresa,
             {caja, mordaza, mordaza},
             {"24000 0 0 -20 100 80 20", "24004 -20 5 -30 20 70 20", "24004 100 5 -30 20 70 20",
              "24004 -20 5 -30 20 70 20", "24004 100 5 -30 20 70 20"}},
        Caso{"JawsWithoutABoxUseTheirOwnBox",
             Maquina::Fresa,
             {"STOCK=CYLINDER_Z xyz0=[0,0,0] Diameter=10 Height=5", mordaza},
             {"24220 -5 -5 0 10 10 5", "24004 7 7 7 1 2 3"}},
        Caso{"Cylinders",
             Maquina::Fresa,
             {"STOCK=CYLINDER_X xyz0=[1,2,3] Diameter=10 Height=50",
              "STOCK=CYLINDER_Y xyz0=[1,2,3] Diameter=10 Height=50"},
             {"24200 1 -3 -2 50 10 10", "24210 -4 2 -2 10 50 10"}},
        Caso{"StlFixture", Maquina::Fresa, {"STOCK=STL_FIXTFILE fix.stl"}, {"24051 STL_FIXTFILE"}},
        Caso{"UnknownOrIncompleteLinesAreSkipped",
             Maquina::Fresa,
             {"STOCK=SPHERE xyz0=[0,0,0] r=5", "STOCK=BOX Lengths=[1,2,3]", "STOCK=CYLINDER_X xyz0=[1,2,3]",
              "STOCK=BOX xyz0=[1,2] Lengths=[1,2,3]", caja},
             {"24000 0 0 -20 100 80 20"}},
        Caso{"AtMostFiveRecords",
             Maquina::Fresa,
             {caja, caja, caja, caja, mordaza, caja},
             {"24000 0 0 -20 100 80 20", "24000 0 0 -20 100 80 20", "24000 0 0 -20 100 80 20",
              "24000 0 0 -20 100 80 20", "24000 0 0 -20 100 80 20"}},
        Caso{"LatheStockBoreAndChuck",
             Maquina::Torno,
             {"STOCK=CYLINDER_Z xyz0=[-25,-25,0] Diameter=50 Height=100",
              "STOCK=CYLHOLE_Z xyz0=[-5,-5,80] Diameter=10 Height=20",
              "STOCK=ZCYL_FIXT xyz0=[-32.5,-32.5,0] Diameter=65 Height=30", caja},
             {"24220 -25 -25 0 50 50 100", "24221 -5 -5 80 10 10 20", "24222 -32.5 -32.5 -15 65 65 25"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace talvora::proc
