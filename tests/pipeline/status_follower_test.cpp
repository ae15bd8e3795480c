// Following the play-back: which block a status report shows, and how it is displayed.
#include "host_fixture.h"

#include "pipeline/SeguimientoEstado.h"

#include "common/Texts.h"

#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Writes a three-block work file, a command stream and a real (trr) and a theoretical (trt) path
// file into the fixture's folder before each test; blocks l1 to l3 pair with the stream records
// whose first number is 1, 2 or 3.
class StatusFollowerTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        std::ofstream(file("P.$$$"), std::ios::binary)
            << "N10,l1,G0,T1.1,S800,M3,M8,\r\n 12.5000 0.0000 -3.0000\r\n 0.0000 0.0000 0.0000\r\n"
            << "N20,l2,G1,X0.5,F0.2,M5,\r\n 10.0000 0.0000 -5.0000\r\n 0.0000 0.0000 0.0000\r\n"
            << "N30,l3,G1,f0.15,s180,M30,\r\n 10.0000 0.0000 -8.0000\r\n 0.0000 0.0000 0.0000\r\n";
        std::ofstream(file("P.rvp"), std::ios::binary) << "1 32601 Start\n1 6000 -1\n2 7001 a\n3 7001 b\n3 13002\n";
        std::ofstream(file("P.trr"), std::ios::binary)
            << "P:0,[50.0000 0.0000 10.0000] 0\nP:2,[10.0000 0.0000 -5.0000] 1\n"
            << "P:3,[10.0000 0.0000 -8.0000] 1\n";
        // Unlike the real path, the theoretical one has a second line-2 point, of type 2 at Z -6,
        // which PathPointsArriveWithTheLinesPlayed looks for.
        std::ofstream(file("P.trt"), std::ios::binary)
            << "P:0,[50.0000 0.0000 10.0000] 0\nP:2,[10.0000 0.0000 -5.0000] 1\n"
            << "P:2,[10.0000 0.0000 -6.0000] 2\nP:3,[10.0000 0.0000 -8.0000] 1\n";
    }
    // Puts the record number into the first three fields, with 3 and 0 after it; at record 2 the
    // expected cycle time 000:02:00 equals FormatoTiempo(2.0) and the progress 66 equals
    // Porcentaje(2, 3).
    InformeEstado report(int record) { return {record, 1.0 * record, record, 3, 0}; }
};

TEST_F(StatusFollowerTest, LatheBlockInDiameters)
{
    SeguimientoEstado follower(prj_, file("P.rvp"), true, true, 5);
    follower.Informe(report(0));
    follower.Informe(report(1));
    const regEstado& s = follower.estado();
    EXPECT_EQ(follower.lineaMostrada(), 6); // the block of program line 2, counted from line 5
    EXPECT_EQ(s.Bloque, "N20");
    EXPECT_EQ(s.Movimiento, "G1");
    EXPECT_EQ(s.Herramienta, "T1.1");
    // X is doubled for diameter display: the work file's 10.0 becomes 20.00, and with the block's
    // X0.5 added it becomes 21.00; Z stays -5.00 and Y is empty on a lathe.
    EXPECT_EQ(s.XOrigen, "20.00");
    EXPECT_EQ(s.X, "21.00");
    EXPECT_EQ(s.XDesplazamiento, "500");
    EXPECT_EQ(s.Z, "-5.00");
    EXPECT_EQ(s.Y, "");
    EXPECT_EQ(s.Avance, "0.2");
    EXPECT_EQ(s.UnidadAvance, TextoNumerado(550107));
    // N20 has no S word, so the speed 800 and the coolant M8 carry over from N10, while M5
    // replaces N10's M3.
    EXPECT_EQ(s.Velocidad, "800");
    EXPECT_EQ(s.UnidadVelocidad, TextoNumerado(550111));
    EXPECT_EQ(s.MCabezal, "5");
    EXPECT_EQ(s.MRefrigerante, "8");
    EXPECT_EQ(s.MOtra, "");
    // The two blocks read went into the two saved copies in turn.
    EXPECT_EQ(follower.copiaGuardada(true).Bloque, "N10");
    EXPECT_EQ(follower.copiaGuardada(true).X, "25.00");
    EXPECT_EQ(follower.copiaGuardada(false), s);

    // Reporting the same record again must leave both the state and the shown line untouched.
    const regEstado before = s;
    follower.Informe(report(1));
    EXPECT_EQ(follower.estado(), before);
    EXPECT_EQ(follower.lineaMostrada(), 6);

    // N30's lower-case f and s give unit texts different from N20's F and N10's S; M30 goes to
    // MOtra, while MCabezal keeps N20's 5.
    follower.Informe(report(2));
    EXPECT_EQ(follower.estado().Bloque, "N30");
    EXPECT_EQ(follower.estado().Avance, "0.15");
    EXPECT_EQ(follower.estado().UnidadAvance, TextoNumerado(550108));
    EXPECT_EQ(follower.estado().UnidadVelocidad, TextoNumerado(550110));
    EXPECT_EQ(follower.estado().MOtra, "30");
    EXPECT_EQ(follower.estado().MCabezal, "5");
    EXPECT_EQ(follower.tiempoCiclo(), "000:02:00");
    EXPECT_EQ(follower.progresoTrabajo(), 66);
}

TEST_F(StatusFollowerTest, RadiusDisplayAndMillY)
{
    // With radius display the same block shows X as 10.00 and 10.50 instead of 20.00 and 21.00.
    SeguimientoEstado radius(prj_, file("P.rvp"), true, false, 1);
    radius.Informe(report(0)); // the engine reports record 0 for a loaded job
    radius.Informe(report(1));
    EXPECT_EQ(radius.estado().XOrigen, "10.00");
    EXPECT_EQ(radius.estado().X, "10.50");
    // A mill (third argument false) shows X undoubled and gives Y a value, even with the diameter
    // flag on.
    SeguimientoEstado mill(prj_, file("P.rvp"), false, true, 1);
    mill.Informe(report(0));
    mill.Informe(report(1));
    EXPECT_EQ(mill.estado().X, "10.50");
    EXPECT_EQ(mill.estado().Y, "0.00");
}

TEST_F(StatusFollowerTest, PathPointsArriveWithTheLinesPlayed)
{
    SeguimientoEstado follower(prj_, file("P.rvp"), true, true, 1);
    auto lines = [](const std::vector<PuntoTrayectoria>& points) {
        std::vector<int> numbers;
        for (const PuntoTrayectoria& p : points) numbers.push_back(p.linea);
        return numbers;
    };
    using Lines = std::vector<int>;
    // Record 0 adds no points; the trr file has no line-1 point, so record 1 brings only the start
    // point.
    follower.Informe(report(0));
    EXPECT_TRUE(follower.puntosReales().empty());
    // The start position (line 0) comes with the first line played, then each line brings its points.
    follower.Informe(report(1));
    EXPECT_EQ(lines(follower.puntosReales()), (Lines{0}));
    follower.Informe(report(2));
    EXPECT_EQ(lines(follower.puntosReales()), (Lines{0, 2}));
    ASSERT_EQ(lines(follower.puntosTeoricos()), (Lines{0, 2, 2}));
    EXPECT_EQ(follower.puntosTeoricos().back().tipo, 2);
    EXPECT_DOUBLE_EQ(follower.puntosTeoricos().back().z, -6.0);
    follower.Informe(report(3));
    EXPECT_EQ(lines(follower.puntosReales()), (Lines{0, 2, 3}));
    EXPECT_EQ(lines(follower.puntosTeoricos()), (Lines{0, 2, 2, 3}));
    // A rewound job starts its overlays again.
    follower.Informe(report(0));
    EXPECT_TRUE(follower.puntosReales().empty());
    EXPECT_TRUE(follower.puntosTeoricos().empty());
    // After the rewind, playing records 1 and 2 rebuilds the same points rather than appending to
    // the old ones.
    follower.Informe(report(1));
    follower.Informe(report(2));
    EXPECT_EQ(lines(follower.puntosReales()), (Lines{0, 2}));
}

TEST_F(StatusFollowerTest, TurningWorkFileHoldsXAndZ)
{
    // Overwrites the fixture's work file with two coordinates per line, read as X and Z; the X of
    // 10 shows doubled as 20.00.
    std::ofstream(file("P.$$$"), std::ios::binary | std::ios::trunc)
        << "N10,l1,G0,\r\n  12.5000  -3.0000\r\n    0.0000  0.0000\r\n"
        << "N20,l2,G1,\r\n  10.0000  -5.0000\r\n    0.0000  0.0000\r\n";
    SeguimientoEstado follower(prj_, file("P.rvp"), true, true, 1);
    follower.Informe(report(0));
    follower.Informe(report(1));
    EXPECT_EQ(follower.estado().X, "20.00");
    EXPECT_EQ(follower.estado().Z, "-5.00");
    EXPECT_EQ(follower.copiaGuardada(true).Z, "-3.00");
}

TEST(StatusFormats, TimeProgressAndPoints)
{
    struct Time {
        double seconds;
        const char* text;
    };
    // The time is hours:minutes:seconds taken from a count of minutes, with the seconds truncated:
    // 61.5 gives 1 h 1 min 30 s, and 3600.99 gives 60 h 0 min 59.4 s, shown as 59.
    for (const Time& t : {Time{0, "000:00:00"}, Time{61.5, "001:01:30"}, Time{3600.99, "060:00:59"}})
        EXPECT_EQ(SeguimientoEstado::FormatoTiempo(t.seconds), t.text);
    struct Progress {
        int count, total, percent;
    };
    // Percentages truncate (5 of 10 is 50, 2 of 3 is 66) except at the ends: any non-zero count
    // shows at least 1, anything short of the total shows at most 99, and a zero total gives 0.
    for (const Progress& p : {Progress{0, 10, 0}, Progress{1, 1000, 1}, Progress{999, 1000, 99},
                              Progress{1000, 1000, 100}, Progress{5, 10, 50}, Progress{3, 0, 0}})
        EXPECT_EQ(SeguimientoEstado::Porcentaje(p.count, p.total), p.percent) << p.count << "/" << p.total;

    PuntoTrayectoria point;
    // A point is P:line,[x y z] with an optional type after the bracket, 0 when absent; fewer than
    // three coordinates or a missing prefix fails.
    ASSERT_TRUE(LeerPuntoTrayectoria("P:12,[1.5 -2 3]4", point));
    EXPECT_EQ(point.linea, 12);
    EXPECT_EQ(point.tipo, 4);
    EXPECT_DOUBLE_EQ(point.y, -2);
    ASSERT_TRUE(LeerPuntoTrayectoria("P:3,[0 0 7]", point));
    EXPECT_EQ(point.tipo, 0);
    EXPECT_FALSE(LeerPuntoTrayectoria("P:3,[0 0]", point));
    EXPECT_FALSE(LeerPuntoTrayectoria("no point", point));
}

} // namespace
