// Records written for each kind of block, checked against hand-written expectations.
#include <gtest/gtest.h>

#include "proyecto_prueba.h"

namespace talvora::proc::prueba {
namespace {

using Registros = std::vector<std::string>;

// Builds a scratch project with the lathe control files for a lathe variant and the mill ones
// otherwise. It writes the work text as ".$$$" and runs it with the given compensation value. It
// expects exit code 0 and empty error text from both calculators, then returns the records passed
// through cuerpo, so each case compares whole record lists in order.
Registros ejecutar(const Variante& v, const std::string& trabajo, int compensado = 0)
{
    ProyectoPrueba p;
    if (v.maquina == Maquina::Torno)
        p.ficheros_torno();
    else
        p.ficheros_fresa();
    p.escribir(".$$$", trabajo);
    EXPECT_EQ(p.ejecutar(v, compensado), 0);
    EXPECT_EQ(p.error_fresa() + p.error_torno(), "");
    return cuerpo(p.registros());
}

// One parameterised case. Its name becomes the test name suffix, the variant is taken by pointer
// and must outlive the suite, and the work text is built by concatenating bloque calls.
struct Caso {
    const char* nombre;
    const Variante* variante;
    std::string trabajo;
    Registros esperado;
};

class RegistrosDeBloque : public ::testing::TestWithParam<Caso> {};

// Every case runs through the same path, so a failure shows the full record list on both sides.
TEST_P(RegistrosDeBloque, SonLosEsperados)
{
    const Caso& c = GetParam();
    EXPECT_EQ(ejecutar(*c.variante, c.trabajo), c.esperado);
}

// A rapid block that selects T1.1 at 0,0,100, which is the usual opening of a mill case.
const std::string herramienta_1 = bloque("l1,G0,L1,T1.1,", 0, 0, 100);
// The five records a T1.1 change writes on block 1. The 6000 record with -1.0000 marks rapid. The
// move to 0,0,100 is written before and after the tool definition (20000) and the 24380 record.
const Registros cambio_1 = {"1 6000 -1.0000", "1 7001 0.0000 0.0000 100.0000",
                            "1 20000 T1.1 1 10 0 0 0 67.50000 0 50 0 0 0 0 0 0 0 0", "1 24380 0 0 1",
                            "1 7001 0.0000 0.0000 100.0000"};

// Takes its argument by value and appends it to a copy of cambio_1, so cases that start with
// herramienta_1 list only their own records.
Registros con_cambio(Registros resto)
{
    Registros r = cambio_1;
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}

// The expected lists show the rules. A 6000 feed record is written only when the mode switches
// between rapid and feed, and it reuses the last F. An arc record gives the centre and then the
// end point, and in plane A2 the G2 and G3 codes swap (7183 and 7182). Feed is S times f and at
// least 1: F0.5 becomes 1, S1000 with f0.1 becomes 100, and S2 with f0.1 gives 0.2, raised to 1.
// With L0 the tool length of 50 is subtracted along the A axis, so z 10 becomes -40. M30 ends the
// run at block 4. Records follow field order within a block.
INSTANTIATE_TEST_SUITE_P(
    Fresa, RegistrosDeBloque,
    ::testing::Values(
        Caso{"FeedOnceRapidOnce",
             &variante_8050M,
             bloque("l1,G1,L1,F100.0000,", 1, 0, 0) + bloque("l2,G1,", 2, 0, 0) + bloque("l3,G0,", 3, 0, 0) +
                 bloque("l4,G0,", 4, 0, 0) + bloque("l5,G1,", 5, 0, 0),
             {"1 6000 100.0000", "1 7001 1.0000 0.0000 0.0000", "2 7001 2.0000 0.0000 0.0000", "3 6000 -1.0000",
              "3 7001 3.0000 0.0000 0.0000", "4 7001 4.0000 0.0000 0.0000", "5 6000 100.0000",
              "5 7001 5.0000 0.0000 0.0000", "5 13002"}},
        Caso{"ToolChangeThenFeedAgain",
             &variante_8050M,
             bloque("l1,G1,L1,F100.0000,", 1, 0, 0) + bloque("l2,G1,T1.1,", 2, 0, 0),
             {"1 6000 100.0000", "1 7001 1.0000 0.0000 0.0000", "2 6000 -1.0000", "2 7001 0.0000 0.0000 100.0000",
              "2 20000 T1.1 1 10 0 0 0 67.50000 0 50 0 0 0 0 0 0 0 0", "2 24380 0 0 1", "2 6000 100.0000",
              "2 7001 2.0000 0.0000 0.0000", "2 13002"}},
        Caso{"ArcsPerPlane", &variante_8050M,
             herramienta_1 + bloque("l2,G2,A1,F50.0000,", 10, 10, 100, 0, 10, 100) +
                 bloque("l3,G3,A1,", 0, 20, 100, 0, 10, 100) + bloque("l4,G2,A2,", 10, 20, 110, 0, 20, 110) +
                 bloque("l5,G3,A2,", 0, 20, 120, 0, 20, 110) + bloque("l6,G2,A3,", 0, 30, 130, 0, 20, 130) +
                 bloque("l7,G3,A3,", 0, 20, 140, 0, 20, 130) + bloque("l8,G9,A1,", 5, 5, 140, 5, 0, 140),
             con_cambio({"2 6000 50.0000", "2 7172 0.0000 10.0000 100.0000 10.0000 10.0000 100.0000",
                         "3 7173 0.0000 10.0000 100.0000 0.0000 20.0000 100.0000",
                         "4 7183 0.0000 20.0000 110.0000 10.0000 20.0000 110.0000",
                         "5 7182 0.0000 20.0000 110.0000 0.0000 20.0000 120.0000",
                         "6 7192 0.0000 20.0000 130.0000 0.0000 30.0000 130.0000",
                         "7 7193 0.0000 20.0000 130.0000 0.0000 20.0000 140.0000",
                         "8 7172 5.0000 0.0000 140.0000 5.0000 5.0000 140.0000", "8 13002"})},
        Caso{"SpindleCoolantAndStops",
             &variante_8050M,
             bloque("l1,M3,M8,", 0, 0, 0) + bloque("l2,G0,L1,M4,M0,", 1, 0, 0) + bloque("l3,M5,M9,M1,", 1, 0, 0) +
                 bloque("l4,G0,M30,", 2, 0, 0) + bloque("l5,G0,", 3, 0, 0),
             {"1 6201", "1 6100", "2 6201", "2 7001 1.0000 0.0000 0.0000", "2 6400", "3 6200", "3 6101", "3 6401",
              "4 7001 2.0000 0.0000 0.0000", "4 6200", "4 6101", "4 13002"}},
        Caso{"FieldOrderOfSpindleAndTool",
             &variante_8050M,
             bloque("l1,M3,T1.1,", 0, 0, 0) + bloque("l2,T2.3,M4,", 0, 0, 0),
             {"1 6201", "1 6000 -1.0000", "1 7001 0.0000 0.0000 100.0000",
              "1 20000 T1.1 1 10 0 0 0 67.50000 0 50 0 0 0 0 0 0 0 0", "1 24380 0 0 1", "2 6000 -1.0000",
              "2 7001 0.0000 0.0000 100.0000", "2 20001 T2.3 2 6 0 0 0 74.50000 0 40 0 0 0 0 0 0 0 0", "2 24380 0 0 1",
              "2 6201", "2 13002"}},
        Caso{"FeedLimits",
             &variante_8050M,
             bloque("l1,G1,L1,F0.5000,", 1, 0, 0) + bloque("l2,G1,S1000,f0.1000,", 2, 0, 0) +
                 bloque("l3,G1,S2,f0.1000,", 3, 0, 0),
             {"1 6000 1.0000", "1 7001 1.0000 0.0000 0.0000", "2 6000 100.0000", "2 7001 2.0000 0.0000 0.0000",
              "3 6000 1.0000", "3 7001 3.0000 0.0000 0.0000", "3 13002"}},
        Caso{"ToolLengthAlongTheToolAxis",
             &variante_8050M,
             bloque("l1,T1.1,", 0, 0, 0) + bloque("l2,G0,L0,A1,", 1, 2, 10) + bloque("l3,G0,L1,", 1, 2, 10) +
                 bloque("l4,G0,L0,A2,", 1, 2, 10) + bloque("l5,G0,A3,", 1, 2, 10),
             {"1 6000 -1.0000", "1 7001 0.0000 0.0000 100.0000",
              "1 20000 T1.1 1 10 0 0 0 67.50000 0 50 0 0 0 0 0 0 0 0", "1 24380 0 0 1", "2 7001 1.0000 2.0000 -40.0000",
              "3 7001 1.0000 2.0000 10.0000", "4 7001 1.0000 -48.0000 10.0000", "5 7001 -49.0000 2.0000 10.0000",
              "5 13002"}},
        Caso{"Threading",
             &variante_8050M,
             bloque("l1,G33,L1,F300.0000,", 0, 0, -5),
             {"1 6000 300.0000", "1 6021", "1 7001 0.0000 0.0000 -5.0000", "1 6020", "1 13002"}},
        Caso{"FiveDecimalsOf8025M",
             &variante_8025M,
             bloque("l1,G1,L1,F100.0000,T1.1,", 1, 0, 0) + bloque("l2,G3,", 0, 1, 0, 0, 0, 0),
             {"1 6000 -1.0000", "1 7001 0.00000 0.00000 100.00000",
              "1 20000 T1.1 1 10 0 0 0 67.50000 0 50 0 0 0 0 0 0 0 0", "1 24380 0 0 1", "1 6000 100.00000",
              "1 7001 1.00000 0.00000 0.00000", "2 7173 0.00000 0.00000 0.00000 0.00000 1.00000 0.00000", "2 13002"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The lathe expectations show that a tool change moves to 100,0,200 first and copies the insert
// text. Under 8025T the offsets of T2.2 add 1.1 to X and 1.8 to Z, so 30,5 becomes 31.1,6.8 and
// arcs again give the centre before the end. S500 is written only with the G33 block, followed by
// the pitch from K as 6002 2.0000. The thread move is bracketed by 6021 and 6020, and the next G1
// writes its feed again.
INSTANTIATE_TEST_SUITE_P(
    Torno, RegistrosDeBloque,
    ::testing::Values(Caso{"ToolChangeCopiesTheInsertText",
                           &variante_8050T,
                           bloque_torno("l1,G0,T1.1,", 30, 5) + bloque_torno("l2,G1,F0.2000,", 25, 5),
                           {"1 6000 -1.0000", "1 7001 100.0000 0.0000 200.0000", "1 22999", "1 22001 1 2 3",
                            "1 22004 0 0.000000 T1.1", "1 7001 30.0000 0.0000 5.0000", "2 6000 1.0000",
                            "2 7001 25.0000 0.0000 5.0000", "2 13002"}},
                      Caso{"ArcsAndOffsets",
                           &variante_8025T,
                           bloque_torno("l1,G0,T2.2,", 30, 5) + bloque_torno("l2,G2,F100.0000,", 20, -5, 20, 5) +
                               bloque_torno("l3,G3,", 10, -15, 10, -5),
                           {"1 6000 -1.0000", "1 7001 100.0000 0.0000 200.0000", "1 22999", "1 22001 4 5 6",
                            "1 23004 1 0.000000 T2.2", "1 7001 31.1000 0.0000 6.8000", "2 6000 100.0000",
                            "2 7182 21.1000 0.0000 6.8000 21.1000 0.0000 -3.2000",
                            "3 7183 11.1000 0.0000 -3.2000 11.1000 0.0000 -13.2000", "3 13002"}},
                      Caso{"ThreadingWithPitch",
                           &variante_8050T,
                           bloque_torno("l1,G0,S500.000,", 12, 5) + bloque_torno("l2,G33,K2.0000,F100.0000,", 12, -20) +
                               bloque_torno("l3,G1,", 15, -20),
                           {"1 7001 12.0000 0.0000 5.0000", "2 6000 100.0000", "2 6001 500.0000", "2 6002 2.0000",
                            "2 6021", "2 7001 12.0000 0.0000 -20.0000", "2 6020", "3 6000 100.0000",
                            "3 7001 15.0000 0.0000 -20.0000", "3 13002"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace talvora::proc::prueba
