/*
 * Checks the line analyser per control dialect: each case names a control, a program line and the
 * expected first fault with its column, or code 0 for a correct line. The first test looks up each
 * dialect with DialectoDe and runs AnalizarLinea on the line. The second test opens each control's
 * shared library under the program folder and calls its exported analizador function. That
 * function reports a fault by returning -1 and setting the code and column. Unknown control names
 * give no dialect.
 */
#include "Dialecto.h"
#include "LineAnalyser.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>

using namespace talvora;
using namespace talvora::standins;

namespace {

// Each case names a control, one program line, the expected fault code and the 0-based column
// where the fault starts.
struct Case {
    const char* control;
    const char* line;
    int code; // 0: the line is correct
    // Counted from 0: in "G1 X10 @" the '@' is at 7, and a fault starting the line such as "#A=1"
    // is at 0.
    int column;
};

// Cases are grouped by fault kind. A faulty line expects only its first fault, so later faults on
// the same line are not reported. Some letters are expected to pass only in blocks that take them,
// such as cycles, calls, dwells, parameters and polar angles.
const Case kCases[] = {
    // Correct lines of each dialect.
    {"FANUC16IT", "N10 G0 X20. Z5. (APPROACH) ;", 0, 0},
    {"FANUC16IT", "G1 U-2 W0.5 F0.2", 0, 0},
    {"FANUC16IT", "#1=#2+SIN[30]*2", 0, 0},
    {"FANUC16IT", "IF[#1GT5]GOTO10", 0, 0},
    {"FANUC16IT", "G1 X20 ,C1.", 0, 0},
    {"FANUC16IT", "%", 0, 0},
    {"FANUC16IT", "/N20 M98 P1000", 0, 0},
    {"8050T", "N10 G1 X20 Z-5.5 F0.1 ; comment (with anything", 0, 0},
    {"8050T", "T1.1 D1 M3 S1000", 0, 0},
    {"8050T", "G25 N10.20.3", 0, 0},
    {"8050T", "P100=(P101+2)*SQRT(P3)", 0, 0},
    {"8050T", "G1 XP1 Z-P2", 0, 0},
    {"8050M", "G17 G2 X10 Y10 I5 J0 F200", 0, 0},
    {"8050M", "G66 P13=K10 P14=K20", 0, 0},
    {"8025M", "N5 G43 Z-5 (COMMENT; ANYTHING) ; more", 0, 0},
    {"8025T", "G0 X+10.5 Z.5", 0, 0},
    // Characters the dialect does not allow.
    {"FANUC16IT", "G1 X10 @", err::CharacterNotAllowed, 7},
    {"8050M", "G1 X#1", err::CharacterNotAllowed, 4},
    {"8050M", "G1 X[2+3]", err::CharacterNotAllowed, 4},
    {"8050T", "G1 X10 ,C1", err::CharacterNotAllowed, 7},
    {"8050M", "G1 X1%", err::CharacterNotAllowed, 5},
    // Addresses the control does not know.
    {"FANUC16IT", "G1 Y10", err::AddressNotAllowed, 3},
    {"8050T", "G1 U2", err::AddressNotAllowed, 3},
    {"8025M", "G1 A90", err::AddressNotAllowed, 3},
    {"8050M", "G1 X10 O5", err::AddressNotAllowed, 7},
    // Malformed numbers.
    {"8050M", "G1 X1.2.3", err::MalformedNumber, 4},
    {"8050M", "G1 X-", err::MalformedNumber, 4},
    {"8050M", "G1 X--5", err::MalformedNumber, 4},
    {"8050M", "G1.5 X0", err::MalformedNumber, 1},
    {"FANUC16IT", "T1.1", err::MalformedNumber, 1},
    {"8050T", "G25 N1.2.3.4", err::MalformedNumber, 5},
    {"8050M", "X12345678901", err::MalformedNumber, 1},
    {"FANUC16IT", "#A=1", err::MalformedNumber, 0},
    // Addresses without a value.
    {"8050M", "G X10", err::AddressWithoutValue, 0},
    {"8050M", "GX10", err::AddressWithoutValue, 0},
    {"8025T", "IF P1", err::AddressWithoutValue, 0},
    {"8050M", "G1 X10 Y", err::AddressWithoutValue, 7},
    // Lower case outside comments.
    {"FANUC16IT", "g1 x5", err::LowerCase, 0},
    {"8050M", "G1 X5 ; lower case is fine here", 0, 0},
    // Misplaced ";".
    {"FANUC16IT", "G1 X5 ; Z5", err::MisplacedSemicolon, 6},
    {"FANUC16IT", "G1 X5 ;  ", 0, 0},
    // Unbalanced brackets.
    {"FANUC16IT", "#1=[2+[3*4]", err::UnbalancedBrackets, 3},
    {"FANUC16IT", "#1=2+3]", err::UnbalancedBrackets, 6},
    {"FANUC16IT", "G1 X5 (NO END", err::UnbalancedBrackets, 6},
    {"8050T", "P1=(2+3", err::UnbalancedBrackets, 3},
    {"8050T", "P1=2+3) ; (", err::UnbalancedBrackets, 6},
    {"8050T", "P1=(2+3 ; )", err::UnbalancedBrackets, 3},
    // Letters that only some blocks take: cycle words, calls, dwells, parameters and polar angles.
    {"FANUC16IT", "N90 G71 P100 Q190 U0.4 W0.1 F0.25", 0, 0},
    {"FANUC16IT", "G70P100Q190", 0, 0},
    {"FANUC16IT", "G76 P010060 Q100 R0.05", 0, 0},
    {"FANUC16IT", "G83 X0 Z-20. R-2. Q3000 P500 F0.1", 0, 0},
    {"FANUC16IT", "G04 P500", 0, 0},
    {"FANUC16IT", "M98 P1000 L2", 0, 0},
    {"FANUC16IT", "#1=[#2+1]*2 (Q IN A COMMENT)", 0, 0},
    {"FANUC16IT", "G1 R5 Q180", 0, 0},
    {"8025T", "G1 Q-20", 0, 0},
    {"8050T", "G1 R20 Q45", 0, 0},
    {"8050T", "G68 P100 Q190 F0.2", 0, 0},
    {"8050T", "P1=K3 P2=P1F3K2", 0, 0},
    {"8050T", "G1 X-P1 Z(P2+P3)", 0, 0},
    {"8050M", "G1 R20 Q45 Z-5", 0, 0},
    {"FANUC16IT", "N130 Q-20.", err::AddressNotInBlock, 5},
    {"FANUC16IT", "G1 X30. Q-20. F0.1", err::AddressNotInBlock, 8},
    {"FANUC16IT", "G1 W-2 R5 Q180", err::AddressNotInBlock, 10},
    {"FANUC16IT", "G1 X30 P5", err::AddressNotInBlock, 7},
    {"FANUC16IT", "G0 X30 L2", err::AddressNotInBlock, 7},
    {"FANUC16IT", "G1 X30 E2", err::AddressNotInBlock, 7},
    {"FANUC16IT", "G98 X30 P2", err::AddressNotInBlock, 8}, // G98, not M98
    {"8050T", "G1 X30 Q-20", err::AddressNotInBlock, 7},
    {"8025T", "Q-20 Z5", err::AddressNotInBlock, 0},
    {"8050T", "G1 X30 P5", err::AddressNotInBlock, 7},
    {"8050M", "G1 X10 Q45", err::AddressNotInBlock, 7},
    {"8025M", "G1 Y10 P5 F100", err::AddressNotInBlock, 7},
};

TEST(LineAnalyser, FindsTheFirstFaultOfEachLineByDialect)
{
    for (const Case& c : kCases) {
        // Failures are labelled with the control and the line, since one loop covers every case.
        SCOPED_TRACE(std::string(c.control) + ": " + c.line);
        const Dialecto* dialect = DialectoDe(c.control);
        ASSERT_NE(dialect, nullptr);
        ErrorLinea error;
        // AnalizarLinea must return true exactly for code 0 and fill the error only when it
        // returns false.
        EXPECT_EQ(AnalizarLinea(*dialect, c.line, error), c.code == 0);
        if (c.code != 0) {
            EXPECT_EQ(error.codigo, c.code);
            EXPECT_EQ(error.columna, c.column);
        }
    }
    // A control with no dialect gives nullptr.
    EXPECT_EQ(DialectoDe("8055M"), nullptr);
}

TEST(LineAnalyser, EveryControlLibraryExportsItsAnalyser)
{
    struct Library {
        const char* control;
        const char* line; // wrong in this control's dialect
        int32_t code;
    };
    const Library libraries[] = {{"FANUC16IT", "G1 Y2", err::AddressNotAllowed},
                                 {"8050T", "G1 U2", err::AddressNotAllowed},
                                 {"8025T", "G1 Y2", err::AddressNotAllowed},
                                 {"8050M", "G1 U2", err::AddressNotAllowed},
                                 {"8025M", "G1 B2", err::AddressNotAllowed}};
    for (const Library& lib : libraries) {
        SCOPED_TRACE(lib.control);
        // Each control's library is CONTROLS/<name>/Anal<name>.so under the program folder.
        std::string path =
            std::string(TALVORA_PROGRAM_DIR) + "/CONTROLS/" + lib.control + "/Anal" + lib.control + ".so";
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        using Analizador = int32_t (*)(const char*, int32_t*, int32_t*);
        auto analizador = reinterpret_cast<Analizador>(dlsym(handle, "analizador"));
        ASSERT_NE(analizador, nullptr);
        // The correct line is passed from a writable buffer.
        char buffer[256] = "G1 X10 Z5";
        int32_t code = 0, column = 0;
        // Any return other than -1 means no fault.
        EXPECT_NE(analizador(buffer, &code, &column), -1);
        EXPECT_EQ(analizador(lib.line, &code, &column), -1);
        EXPECT_EQ(code, lib.code);
        // Each line is expected to fail at the address after "G1 ", column 3.
        EXPECT_EQ(column, 3);
        // A null line is expected to pass rather than return -1.
        EXPECT_NE(analizador(nullptr, &code, &column), -1);
        dlclose(handle);
    }
}

} // namespace
