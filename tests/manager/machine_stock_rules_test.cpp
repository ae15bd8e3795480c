// The machine and stock pages' values: how they travel between the project and the page, and the save
// rules with their message numbers.
#include "manager/ValoresBruto.h"
#include "manager/ValoresMaquina.h"

#include "common/Texts.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

namespace {

// The bundled example projects are read from the Plantillas folder under this resources folder,
// two levels above the test data folder.
const fs::path kRecursos = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources";

// Loads one bundled example, named relative to Plantillas, into prj as soon as it is built.
struct Ejemplo {
    TPRJ prj;
    explicit Ejemplo(const char* nombre) { prj.Cargar(kRecursos / "Plantillas" / nombre); }
};

TEST(ValoresMaquina, TheBundledExamplesTravelToThePageAndBackUnchanged)
{
    for (const char* nombre : {"Fresa/PlacaFresa.prj", "Torno/EjeTorno.prj"}) {
        SCOPED_TRACE(nombre);
        Ejemplo e(nombre);
        // The whole project text is kept, so that a field lost or altered on the way to the page
        // and back shows as a text difference.
        const std::string antes = e.prj.Texto();
        const ValoresMaquina maquina = ValoresDe(e.prj.Maquina, e.prj.General);
        const ValoresBruto bruto = ValoresDe(e.prj.Bruto);
        // The copy is reloaded, then its machine, its stock and the three General clearances are
        // blanked, so the texts only match again if Almacenar writes every one of them back from
        // the page values.
        TPRJ copia;
        copia.Cargar(kRecursos / "Plantillas" / nombre);
        copia.Maquina = {};
        copia.Bruto = {};
        copia.General.HolguraX = copia.General.HolguraY = copia.General.HolguraZ = "x";
        Almacenar(maquina, copia.Maquina, copia.General);
        Almacenar(bruto, copia.Bruto);
        EXPECT_EQ(copia.Texto(), antes);
    }
    // Whatever the stored Unidad is, ValoresDe shows units 0.
    TMaquina pulgadas;
    pulgadas.Unidad = "1";
    EXPECT_EQ(ValoresDe(pulgadas, TGeneral{}).unidad, 0) << "loading always shows the first units";
}

TEST(ValoresMaquina, SaveRulesReportTheFirstFailingRule)
{
    Ejemplo fresa("Fresa/PlacaFresa.prj"), torno("Torno/EjeTorno.prj");
    const ValoresMaquina mill = ValoresDe(fresa.prj.Maquina, fresa.prj.General);
    const ValoresMaquina lathe = ValoresDe(torno.prj.Maquina, torno.prj.General);
    // The cases depend on these example values. Index 4 of limites is Y max. It is 400 on the mill
    // and 0 on the lathe, so setting it to 0 gives 511 on the mill but leaves the lathe as
    // bundled.
    ASSERT_EQ(mill.limites[4], "400");
    ASSERT_EQ(lathe.limites[4], "0") << "the lathe example has no Y travel";
    // que names the case in the trace, esTorno picks the lathe values as the base, cambio edits a
    // copy of that base, and mensaje is the expected result, with 0 meaning accepted.
    struct Caso {
        const char* que;
        bool esTorno;
        std::function<void(ValoresMaquina&)> cambio;
        int mensaje;
    };
    // The bounds are inclusive. Zero X at 500 is accepted while 500.01 gives 516, and a minimum
    // speed equal to the maximum passes. Some rules hold only for one machine: Y checks and the
    // carousel fields apply to the mill, while the G02 sense and the X mode apply to the lathe.
    const Caso casos[] = {
        {"mill as bundled", false, [](ValoresMaquina&) {}, 0},
        {"lathe as bundled, Y max equal to Y min", true, [](ValoresMaquina&) {}, 0},
        {"no type", false, [](ValoresMaquina& v) { v.tipo = -1; }, 501},
        {"no control", false, [](ValoresMaquina& v) { v.control.clear(); }, 502},
        {"no units", false, [](ValoresMaquina& v) { v.unidad = -1; }, 503},
        {"X min empty", false, [](ValoresMaquina& v) { v.limites[0] = " "; }, 504},
        {"Z max empty", false, [](ValoresMaquina& v) { v.limites[5].clear(); }, 509},
        {"X max equal to X min", false, [](ValoresMaquina& v) { v.limites[3] = "0"; }, 510},
        {"X limit not a number", false, [](ValoresMaquina& v) { v.limites[3] = "5x"; }, 510},
        {"mill Y max equal to Y min", false, [](ValoresMaquina& v) { v.limites[4] = "0"; }, 511},
        {"Z max below Z min", false, [](ValoresMaquina& v) { v.limites[5] = "-1"; }, 512},
        {"zero Y empty", false, [](ValoresMaquina& v) { v.cero[1].clear(); }, 514},
        {"zero X on X max", false, [](ValoresMaquina& v) { v.cero[0] = "500"; }, 0},
        {"zero X past X max", false, [](ValoresMaquina& v) { v.cero[0] = "500.01"; }, 516},
        {"mill zero Y outside", false, [](ValoresMaquina& v) { v.cero[1] = "-1"; }, 517},
        {"lathe zero Y outside", true, [](ValoresMaquina& v) { v.cero[1] = "-1"; }, 0},
        {"zero Z outside", true, [](ValoresMaquina& v) { v.cero[2] = "301"; }, 518},
        {"PREF Z empty", false, [](ValoresMaquina& v) { v.pref[2].clear(); }, 521},
        {"PREF outside the limits", false,
         [](ValoresMaquina& v) {
             // PREF values far outside the travel are still accepted, and among the PREF rules
             // only an empty Z is shown failing, with 521.
             v.pref = {"-50", "900", "-3"};
         },
         0},
        {"change X empty", false, [](ValoresMaquina& v) { v.cambio[0].clear(); }, 525},
        {"change X outside", true, [](ValoresMaquina& v) { v.cambio[0] = "121"; }, 528},
        {"mill change Y outside", false, [](ValoresMaquina& v) { v.cambio[1] = "401"; }, 529},
        {"change Z outside", false, [](ValoresMaquina& v) { v.cambio[2] = "-0.5"; }, 530},
        {"change time empty", false, [](ValoresMaquina& v) { v.tiempoCambio.clear(); }, 531},
        {"change time negative", false, [](ValoresMaquina& v) { v.tiempoCambio = "-1"; }, 532},
        {"change time zero", false, [](ValoresMaquina& v) { v.tiempoCambio = "0"; }, 0},
        {"max speed empty", false, [](ValoresMaquina& v) { v.velocidadMaxima.clear(); }, 533},
        {"max speed zero", false, [](ValoresMaquina& v) { v.velocidadMaxima = "0"; }, 534},
        {"min speed empty", false, [](ValoresMaquina& v) { v.velocidadMinima.clear(); }, 535},
        {"min speed negative", false, [](ValoresMaquina& v) { v.velocidadMinima = "-5"; }, 536},
        {"max speed equal to min", false, [](ValoresMaquina& v) { v.velocidadMinima = v.velocidadMaxima; }, 0},
        {"max speed below min", false, [](ValoresMaquina& v) { v.velocidadMinima = "9000"; }, 537},
        {"max feed empty", false, [](ValoresMaquina& v) { v.avanceMaximo.clear(); }, 538},
        {"max feed zero", false, [](ValoresMaquina& v) { v.avanceMaximo = "0"; }, 539},
        {"rapid feed empty", false, [](ValoresMaquina& v) { v.avanceG00.clear(); }, 540},
        {"rapid feed zero", false, [](ValoresMaquina& v) { v.avanceG00 = "0"; }, 541},
        {"no M03 sense", true, [](ValoresMaquina& v) { v.giroCabezal = -1; }, 542},
        {"lathe without G02 sense", true, [](ValoresMaquina& v) { v.trayectoria = -1; }, 543},
        {"mill without G02 sense", false, [](ValoresMaquina& v) { v.trayectoria = -1; }, 0},
        {"lathe without X mode", true, [](ValoresMaquina& v) { v.cotaX = -1; }, 544},
        {"mill Z change level empty", false, [](ValoresMaquina& v) { v.carrusel[3].clear(); }, 591},
        {"mill ramp empty", false, [](ValoresMaquina& v) { v.carrusel[5].clear(); }, 593},
        {"lathe carousel empty", true, [](ValoresMaquina& v) { v.carrusel = {}; }, 0},
        {"first failure wins", false,
         [](ValoresMaquina& v) {
             // Both edits fail: zero X at -1 gives 516 and a rapid feed of 0 gives 541. Only the
             // first rule checked, 516, is reported.
             v.cero[0] = "-1";
             v.avanceG00 = "0";
         },
         516},
    };
    // The language texts are loaded before the loop, because the check below looks up the text of
    // each returned message number.
    CargarIdioma(kRecursos / "Language.sib", 2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case edits its own copy of the base values, so earlier edits never carry into later
        // cases.
        ValoresMaquina v = c.esTorno ? lathe : mill;
        c.cambio(v);
        const int mensaje = ValidarMaquina(v);
        EXPECT_EQ(mensaje, c.mensaje);
        // Any rejection must point at a message that has text in the loaded language.
        EXPECT_TRUE(mensaje == 0 || !Mensaje(mensaje).empty()) << mensaje;
    }

    // The same values are checked with two decimal separators. With ',' handed over, "0,5" reads
    // as 0.5, so X max exceeds X min 0, and zero X 0.25 and change X 0.5 both fall inside the
    // travel.
    ValoresMaquina coma = mill;
    coma.limites = {"0", "0", "0", "0,5", "400", "400"};
    coma.cero = {"0,25", "0", "0"};
    coma.cambio = {"0,5", "0", "150"};
    EXPECT_EQ(ValidarMaquina(coma, ','), 0) << "numbers with the handed-over separator";
    // With '.', "0,5" is not a number, so the X limits fail with 510, just as "5x" does.
    EXPECT_EQ(ValidarMaquina(coma, '.'), 510);
}

TEST(ValoresBruto, SaveRulesReportTheFirstFailingRule)
{
    Ejemplo fresa("Fresa/PlacaFresa.prj"), torno("Torno/EjeTorno.prj");
    // Three bases are prepared. caja is the mill's bundled box. cilindro copies it as a Z cylinder
    // whose cotas are read as origin Z at index 2, length at index 3 and diameter at index 4.
    const ValoresBruto caja = ValoresDe(fresa.prj.Bruto);
    ValoresBruto cilindro = caja;
    cilindro.forma = 1;
    cilindro.codigoForma = CodigoCilindroZ;
    cilindro.cotas = {"10", "20", "-30", "40", "25", ""};
    // The lathe stock gets a bore of length 30 and diameter 20. The cases show the stock is 100
    // long: a bore of 100 passes, 100.5 gives 563, and a bore diameter of 50 is rejected with 564.
    ValoresBruto eje = ValoresDe(torno.prj.Bruto);
    eje.cotas[3] = "30";
    eje.cotas[4] = "20";
    struct Caso {
        const char* que;
        // base points at one of the three prepared values, and clase tells ValidarBruto which
        // machine's stock rules apply.
        const ValoresBruto* base;
        TipoMaquina clase;
        std::function<void(ValoresBruto&)> cambio;
        int mensaje;
    };
    const auto nada = [](ValoresBruto&) {};
    const Caso casos[] = {
        {"mill box as bundled", &caja, TipoMaquina::Fresa, nada, 0},
        {"no shape", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.forma = -1; }, 545},
        {"no fixture", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.fijacion = -1; }, 546},
        {"box X min empty", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[0].clear(); }, 547},
        {"box Z max empty", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[5].clear(); }, 552},
        {"box X max equal to X min", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[3] = "0"; }, 553},
        {"box Y max below Y min", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[4] = "-1"; }, 554},
        {"box Z max equal to Z min", &caja, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[5] = "-20"; }, 555},
        {"mill cylinder", &cilindro, TipoMaquina::Fresa, nada, 0},
        {"cylinder origin Z empty", &cilindro, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[2].clear(); }, 549},
        {"cylinder length empty", &cilindro, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[3].clear(); }, 594},
        {"cylinder diameter empty", &cilindro, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[4].clear(); }, 595},
        {"cylinder length zero", &cilindro, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[3] = "0"; }, 565},
        {"cylinder diameter zero", &cilindro, TipoMaquina::Fresa, [](ValoresBruto& v) { v.cotas[4] = "0.0"; }, 566},
        {"lathe stock with a bore", &eje, TipoMaquina::Torno, nada, 0},
        {"lathe bore diameter empty", &eje, TipoMaquina::Torno, [](ValoresBruto& v) { v.cotas[4].clear(); }, 560},
        {"lathe Z max equal to Z min", &eje, TipoMaquina::Torno, [](ValoresBruto& v) { v.cotas[1] = "0"; }, 561},
        {"lathe outer diameter zero", &eje, TipoMaquina::Torno, [](ValoresBruto& v) { v.cotas[2] = "0"; }, 562},
        {"bore as long as the stock", &eje, TipoMaquina::Torno, [](ValoresBruto& v) { v.cotas[3] = "100"; }, 0},
        {"bore longer than the stock", &eje, TipoMaquina::Torno, [](ValoresBruto& v) { v.cotas[3] = "100.5"; }, 563},
        {"bore as wide as the stock", &eje, TipoMaquina::Torno, [](ValoresBruto& v) { v.cotas[4] = "50"; }, 564},
    };
    CargarIdioma(kRecursos / "Language.sib", 2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ValoresBruto v = *c.base;
        c.cambio(v);
        // The same check as for the machine follows: a non-zero result must have message text.
        const int mensaje = ValidarBruto(v, c.clase);
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_TRUE(mensaje == 0 || !Mensaje(mensaje).empty()) << mensaje;
    }
}

} // namespace
