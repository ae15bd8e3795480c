// The cycle programs. Each works in its own terms and moves through the move blocks of its group,
// which turn those terms into X and Z. The stock-removal programs (81, 82, 84, 85) share one body:
// u is the axis the passes step along and v the axis they cut along (X and Z when turning, Z and X
// when facing), in mm with X as a radius. Parameters P0 to P69 hold the cycle's words and come back
// after the cycle; the programs keep their working values from P70 up, each group in its own range
// where one program runs another (68 and 69 run 81, 82, 84 and 85).
#include "MacroPrograms.h"

#include <array>

namespace talvora::fanuc {

namespace {

// Stock removal along one straight element, turning: (P0, P1) to (P2, P3), X programmed; depth P5,
// allowances P7 (X, radius) and P8, finishing flag P9. The body and the move blocks serve the group.
constexpr std::string_view Macro81 = R"(
N2 G90 P75=K0 P150=P0F4R P151=P1 P152=P2F4R P153=P3 ; turning: u is X as a radius, v is Z
N3 P154=P7 P155=P8 P156=P5 P157=XF4R P158=Z P159=P9 P160=K0 ; allowances, depth, tool point; a line
N4 G25 N100.145 ; checks, and the stock above the element
N5 G26 N7 P183=F11K0 ; an element along the passes has nothing to follow down
N6 G25 N150.169 ; passes down the element
N7 G25 N220 ; finishing and return
N100 G28 N1 P159=F11K0 ; a negative finishing flag: no cycle
N101 G26 N1 G28 N1 P156=F11K0 ; the depth of cut must be positive
N102 G28 N1 P154=F11K0 ; allowances not negative
N103 G28 N1 P155=F11K0 ; the Z allowance too
N104 G28 N1 G26 N1 P170=P157F2P150 P171=F15P170 P171=F11P154 ; the tool must stand beyond the allowance
N105 G26 N109 P172=P152F2P150 ; an element along the passes needs no more
N106 G28 N108 ; the element falls in u
N107 G28 N1 G25 N109 P173=P152F1P154 P173=P157F2P173 ; rising: the tool at or beyond its end plus the allowance
N108 G28 N1 P173=P152F2P154 P173=P173F2P157 ; falling: the tool at or below its end less the allowance
N109 G29 N111 P174=P155 P175=P158F2P153 ; the allowance along v points to the tool
N110 P174=F16P155 ; the element's end lies beyond the tool in v
N111 P176=P153F1P174 P177=P151F1P174 ; pass ends: at the element's end and at its start
N112 G26 N1 P178=P176F2P158 ; both away from the tool
N113 G26 N1 P179=P177F2P158 ; at the start too
N114 G28 N1 P180=P178F4P179 ; on the same side of it
N115 G28 N1 P180=F11K1 ; and the start no farther than the end
N116 P181=F15P170 P181=P181F2P154 ; stock to remove across the passes
N117 G29 N119 P182=K-1 P170=F11K0 ; passes step toward -u from above the element's start
N118 P182=K1 ; or toward +u from below it
N119 P183=F15P172 P184=P154F3P182 P184=F16P184 ; the element's height; the allowance across, toward the tool
N120 P185=P181F2P183 ; stock above the element
N121 G26 N135 G28 N135 P185=F11K0 ; none
N122 G26 N124 P186=P185F4P156 P187=F12P186 P188=P186F2P187 ; passes: whole part of stock over depth
N123 P187=P187F1K1 ; plus one for a remainder
N124 P190=P157 P191=K0 ; previous level, passes made
N125 P191=P191F1K1 P192=P185F3P191 P192=P192F4P187 P192=P192F3P182 P192=P157F1P192 ; the next level
N126 G25 N950.958 P140=P192 P141=P158 P142=K0 ; rapid across to it
N127 G25 N950.958 P141=P176 P142=K1 ; feed along to the pass end
N128 G25 N950.958 P140=P190 ; feed back to the previous level
N129 G25 N950.958 P141=P158 P142=K0 ; rapid back along
N130 G28 N125 P190=P192 P191=F11P187 ; until the last pass
N131 G25 N145 ; done with the stock above
N135 G26 N145 P183=F11K0 ; an element along the passes with nothing above it
N136 P159=F16P159 ; an element without stock above it: the final return is one rapid move
N145 ; end of the stock above
N150 P194=P152F1P184 P196=P151F2P153 P197=P150F2P152 ; the top level; the element's run along and across
N151 G26 N153 P186=P183F4P156 P187=F12P186 P188=P186F2P187 ; passes down its height
N152 P187=P187F1K1 ; plus one for a remainder
N153 P191=K0 P199=P194 P200=P176 ; passes made, previous level and pass end
N154 P191=P191F1K1 P195=P183F3P191 P195=P195F4P187 P195=P195F3P182 P192=P194F1P195 ; the next level
N155 P193=P195F3P196 P193=P193F4P197 P193=P176F1P193 ; where it meets the offset element
N156 G27 N158 P191=F11P187 ; the last pass?
N157 P192=P150F1P184 P193=P177 ; the last pass ends at the offset element's start
N158 G25 N950.958 P140=P192 P141=P158 P142=K0 ; rapid across to the level
N159 G25 N950.958 P141=P193 P142=K1 ; feed along to the element
N160 G25 N950.958 P140=P199 P141=P200 ; feed up the element to the previous pass end
N161 G25 N950.958 P141=P158 P142=K0 ; rapid back along
N162 G28 N154 P199=P192 P200=P193 P191=F11P187 ; until the last pass
N169 ; end of the passes down the element
N220 G27 N223 P159=F11K0 ; no finishing:
N221 G25 N950.958 P140=P150F1P184 P141=P158 P142=K0 ; rapid to the element's start level and the allowance
N222 G24 ; return
N223 G26 N1 P201=F15P159 P201=F11K900000 ; the first element of a profile returns at once
N224 G25 N950.958 P140=P150 P141=P158 P142=K0 ; finishing: rapid to the element's start level,
N225 G25 N950.958 P141=P151 P142=K1 ; feed to its start,
N226 G27 N229 P160=F11K0 ; an arc element?
N227 G25 N950.958 P140=P152 P141=P153 ; along the line
N228 G25 N230 ; then the return
N229 G25 N960.968 P140=P152 P141=P153 P142=P163 P143=P161 P144=P162 ; or along the arc
N230 G29 N233 P159=F11K0 ; return:
N231 G25 N950.958 P140=P157 P141=P158 P142=K0 ; one rapid move to the start point,
N232 G24 ; return
N233 G25 N950.958 P140=P157 P142=K1 ; or feed back across
N234 G25 N950.958 P141=P158 P142=K0 ; and rapid back along
N235 G24 ; return
N950 G27 N954 P75=F11K0 ; a move to u P140, v P141 with motion P142
N951 P130=P140F3R P131=P141 ; turning: X is u
N952 GP142 XP130 ZP131 ; the move
N953 G25 N958 ; done
N954 P130=P141F3R P131=P140 ; facing: X is v
N955 GP142 XP130 ZP131 ; the move
N958 ; end of the move
N960 G27 N964 P75=F11K0 ; an arc to u P140, v P141 with motion P142, centre P143 across and P144 along from here
N961 P130=P140F3R P131=P141 P132=P143 P133=P144 ; turning: X is u, I across
N962 GP142 XP130 ZP131 IP132 KP133 ; the arc
N963 G25 N968 ; done
N964 P130=P141F3R P131=P140 P132=P144 P133=P143 ; facing: X is v, I along
N965 GP142 XP130 ZP131 IP132 KP133 ; the arc
N968 ; end of the arc
N1 G24 ; return
)";

// Stock removal along one straight element, facing: the same body with u along Z and v along X.
constexpr std::string_view Macro82 = R"(
N10 G90 P75=K1 P150=P1 P151=P0F4R P152=P3 P153=P2F4R ; facing: u is Z, v is X as a radius
N11 P154=P8 P155=P7 P156=P5 P157=Z P158=XF4R P159=P9 P160=K0 ; allowances, depth, tool point; a line
N12 G25 N100.145 ; checks, and the stock above the element
N13 G26 N15 P183=F11K0 ; an element along the passes has nothing to follow down
N14 G25 N150.169 ; passes down the element
N15 G25 N220 ; finishing and return
)";

// Stock removal along an arc element, turning: centre offsets I P18 and K P19 from the element's
// start, sense P76 (2: G3, 3: G2). The passes below the stock above it end on the offset arc.
constexpr std::string_view Macro84 = R"(
N20 G90 G27 N22 P18=F11K0 ; an arc needs a centre
N21 G26 N1 P19=F11K0 ; or along Z
N22 P75=K0 P150=P0F4R P151=P1 P152=P2F4R P153=P3 ; turning: u is X as a radius, v is Z
N23 P154=P7 P155=P8 P156=P5 P157=XF4R P158=Z P159=P9 ; allowances, depth, tool point
N24 P160=K1 P161=P18 P162=P19 P163=K5 P163=P163F2P76 ; an arc: centre offsets and its G code
N25 G25 N100.145 ; checks, and the stock above the element
N26 G26 N28 P183=F11K0 ; an arc of no height has nothing to follow down
N27 G25 N300.320 ; passes down the arc
N28 G25 N220 ; finishing and return
N300 G27 N304 P202=F16P162 ; the half of the circle the arc lies on: its start's side,
N301 G27 N304 P202=P153F2P151 P202=P202F2P162 ; or its end's,
N302 G26 N304 P202=P163F2K2.5 P202=P202F3P172 P75=F11K0 ; or for a half circle its sense and run across,
N303 P202=F16P202 ; mirrored when facing
N304 G29 N306 P203=K1 P202=F11K0 ; the side: +1 unless negative
N305 P203=K-1 ; or -1
N306 P204=P150F1P161 P204=P204F1P184 P205=P151F1P162 P205=P205F1P174 P206=P161F6P162 ; offset centre, radius
N307 G26 N309 P186=P183F4P156 P187=F12P186 P188=P186F2P187 ; passes down the arc's height
N308 P187=P187F1K1 ; plus one for a remainder
N309 P194=P152F1P184 P191=K0 P199=P194 P200=P176 ; top level; passes made, previous level and pass end
N310 P191=P191F1K1 P195=P183F3P191 P195=P195F4P187 P195=P195F3P182 P192=P194F1P195 ; the next level
N311 P207=P192F2P204 P208=P206F2P207 P209=P206F1P207 P208=P208F3P209 P210=K0 P210=F5P208 ; half chord there
N312 P193=P210F3P203 P193=P205F1P193 ; where the level meets the offset arc
N313 G27 N315 P191=F11P187 ; the last pass?
N314 P192=P150F1P184 P193=P177 ; the last pass ends at the offset arc's start
N315 G25 N950.958 P140=P192 P141=P158 P142=K0 ; rapid across to the level
N316 G25 N950.958 P141=P193 P142=K1 ; feed along to the arc
N317 G25 N960.968 P143=P204F2P192 P144=P205F2P193 P140=P199 P141=P200 P142=P163 ; up the arc to the previous pass end
N318 G25 N950.958 P141=P158 P142=K0 ; rapid back along
N319 G28 N310 P199=P192 P200=P193 P191=F11P187 ; until the last pass
N320 ; end of the passes down the arc
)";

// Stock removal along an arc element, facing.
constexpr std::string_view Macro85 = R"(
N30 G90 G27 N32 P18=F11K0 ; an arc needs a centre
N31 G26 N1 P19=F11K0 ; or along Z
N32 P75=K1 P150=P1 P151=P0F4R P152=P3 P153=P2F4R ; facing: u is Z, v is X as a radius
N33 P154=P8 P155=P7 P156=P5 P157=Z P158=XF4R P159=P9 ; allowances, depth, tool point
N34 P160=K1 P161=P19 P162=P18 P163=K5 P163=P163F2P76 ; an arc: centre offsets and its G code
N35 G25 N100.145 ; checks, and the stock above the element
N36 G26 N38 P183=F11K0 ; an arc of no height has nothing to follow down
N37 G25 N300.320 ; passes down the arc
N38 G25 N220 ; finishing and return
)";

// Stock removal along a profile: blocks P13 to P14, profile start X P0 (radius) and Z P1, depth P5,
// allowances P7 and P8 (radius values), finishing flag P9. Each element is roughed by an element
// cycle (81 or 84 when turning), from the last back to the first; the first, from the profile start,
// comes last. The body serves 69 too.
constexpr std::string_view Macro68 = R"(
N1 G90 P229=K0 ; turning: the elements by 81 and 84
N2 P220=X P221=Z P222=P0F3R P223=P1 P228=P9 ; start point; profile start, X programmed
N3 G28 N99 P9=F11K0 ; a negative finishing flag: no cycle
N4 G26 N99 G28 N99 P224=P14F2P13 ; the last block must follow the first
N5 P225=P14 ; from the last block
N6 G26 N20 P225=F11P13 ; back to the first
N7 P226=F20P225 ; the block before gives the element's start
N8 P0=F18P226 P1=F19P226 P2=F18P225 P3=F19P225 P18=F21P225 P19=F22P225 P9=K0 ; its start and end, centre offsets
N9 G25 N80.93 P227=P225 ; roughed
N10 G25 N6 P225=P226 ; the element before
N20 P0=P222 P1=P223 P2=F18P13 P3=F19P13 P18=F21P13 P19=F22P13 P9=K900000 ; the first element
N21 G25 N80.93 P227=P13 ; roughed
N22 G27 N30 P9=P228 P9=F11K0 ; no finishing:
N23 G0 XP220 ZP221 ; back to the start point, and the cycle ends
N24 G24 ; return
N30 G27 N34 P229=F11K0 ; finishing: to the profile start, turning
N31 G0 XP222 ; across
N32 G1 ZP223 ; along Z
N33 G25 N36 ; then the profile
N34 G0 ZP223 ; or facing
N35 G1 XP222 ; along X
N36 G25 NP13.P14 ; the profile once
N37 G0 XP220 ZP221 ; back to the start point
N38 G24 ; return
N80 G27 N87 P18=F11K0 ; the element of block P227: an arc when it has a centre
N81 G27 N87 P19=F11K0 ; along Z too
N82 G27 N85 P229=F11K0 ; a line: turning
N83 G81 ; by 81
N84 G25 N93 ; done
N85 G82 ; or by 82 when facing
N86 G25 N93 ; done
N87 G27 N91 P76=F23P227 P76=F16P76 P76=P76F1K5 P229=F11K0 ; an arc, with its sense: turning
N88 G84 ; by 84
N89 G25 N93 ; done
N91 G85 ; or by 85 when facing
N93 ; end of the element
N99 G24 ; return
)";

// Stock removal along a profile, facing: the body of 68 with the elements by 82 and 85.
constexpr std::string_view Macro69 = R"(
N41 G90 P229=K1 ; facing: the elements by 82 and 85
N42 G25 N2 ; the body of 68
)";

// Pattern repeating: the profile P13 to P14 run in passes under a shift that shrinks from the relief
// P4 (X, programmed) to the allowances P7 (radius) and P8, depth per pass P5, angle P12.
constexpr std::string_view Macro66 = R"(
N1 G90 P110=X P111=Z ; the start point
N2 G26 N99 G28 N99 P5=F11K0 ; a depth per pass is needed
N3 G28 N99 P4=F11K0 ; relief, allowances, flag and angle not negative
N4 G28 N99 P7=F11K0 ; likewise
N5 G28 N99 P8=F11K0 ; likewise
N6 G28 N99 P9=F11K0 ; likewise
N7 G28 N99 P12=F11K0 ; likewise
N8 G28 N9 G26 N9 G25 N99 P12=F11K90 ; the angle at most 90
N9 G28 N99 P112=P4F4R P114=P112F2P7 ; the relief (radius) not below the allowance
N10 G26 N99 P115=P110F2P0 ; the start point apart from the profile start in X
N11 G26 N99 P116=P111F2P1 ; and in Z
N12 G27 N14 P117=K1 P114=F11K0 ; one pass when the relief is the allowance
N13 G25 N16 ; to the shifts
N14 G26 N16 P118=P5F4R P117=P114F4P118 P119=F12P117 P120=P117F2P119 P117=P119 ; passes: whole part of relief over depth
N15 P117=P117F1K1 ; plus one for a remainder
N16 P121=P114F4P117 P122=F9P12 P122=P121F3P122 ; the X step, and the Z step the angle gives
N17 G29 N19 P123=K1 P115=F11K0 ; the shift points to the start point
N18 P123=K-1 ; or away from it
N19 G29 N21 P124=K1 P116=F11K0 ; the same in Z
N20 P124=K-1 ; or away from it
N21 P125=K0 ; passes made
N22 P125=P125F1K1 P126=P117F2P125 ; the next pass, and the passes after it
N23 P127=P121F3P126 P127=P127F1P7 P127=P127F3P123 ; its X shift: allowance and the steps still to come
N24 P128=P122F3P126 P128=P128F1P8 P128=P128F3P124 ; its Z shift
N25 G51 IP127 KP128 ; shift the profile
N26 G25 NP13.P14 ; run it
N27 G51 IP129 KP130 P129=F16P127 P130=F16P128 ; take the shift away
N28 G0 XP110 ZP111 ; back to the start point
N29 G28 N22 P125=F11P117 ; until the last pass
N30 G26 N99 P9=F11K0 ; finishing only when asked:
N31 G25 NP13.P14 ; the profile as written
N32 G0 XP110 ZP111 ; back to the start point
N99 G24 ; return
)";

// Deep-hole drilling: hole X P0 from Z P1, depth P4 (toward -Z when positive), peck P5, approach P6,
// dwell P15, relief P16, return P17; exit motion P101 (0 rapid, 1 feed).
constexpr std::string_view Macro83 = R"(
N1 G90 P80=X P81=Z ; the start point
N2 G26 N99 P4=F11K0 ; a depth and a peck are needed
N3 G26 N99 G28 N99 P5=F11K0 ; a positive peck
N4 G28 N99 P6=F11K0 ; approach, dwell, relief and return not negative
N5 G28 N99 P15=F11K0 ; likewise
N6 G28 N99 P16=F11K0 ; likewise
N7 G28 N99 P17=F11K0 ; likewise
N8 G26 N10 P82=F15P4 P83=P82F4P5 P84=F12P83 P85=P83F2P84 ; pecks: whole part of depth over peck
N9 P84=P84F1K1 ; plus one for a remainder
N10 G29 N12 P86=K-1 P4=F11K0 ; toward -Z for a positive depth
N11 P86=K1 ; toward +Z for a negative depth
N12 P87=P1F1P6 P88=K0 ; the approach plane; pecks made
N13 G0 XP0 ZP87 ; to the hole at the approach plane
N14 G26 N30 P89=P84F2K1 ; a single peck goes to the full depth
N15 P88=P88F1K1 P90=P82F3P88 P90=P90F4P84 P90=P90F3P86 P90=P1F1P90 ; the bottom of the next peck
N16 G1 ZP90 ; drill to it
N17 G26 N20 P16=F11K0 ; without relief, out to the approach plane
N18 G0 ZP91 P91=P86F3P16 P91=P90F2P91 ; retract by the relief
N19 G25 N21 ; then back down
N20 G0 ZP87 ; out to the approach plane
N21 G0 ZP92 P92=P86F3P17 P92=P90F2P92 ; back to the return distance above the bottom
N22 G28 N15 P89=P88F1K1 P89=F11P84 ; every peck but the last
N30 G1 ZP93 P93=P86F3P82 P93=P1F1P93 ; the last peck to the full depth
N31 GP101 ZP87 ; out to the approach plane
N32 G0 XP80 ZP81 ; back to the start point
N99 G24 ; return
)";

// Threading in passes, longitudinal: crest X P0 (programmed) at Z P1 to X P2 at Z P3, height P4
// (radius, negative inside), first depth P5, safety P6, finishing allowance P7, lead P10, run-out
// P11. The body serves the face threading of 87 too: u across the thread, v along it.
constexpr std::string_view Macro86 = R"(
N1 G90 P70=X P71=Z P75=K0 P150=P0F4R P151=P1 P152=P2F4R P153=P3 ; longitudinal: u is X as a radius, v is Z
N2 G25 N10 ; to the body
N10 G26 N100 P5=F11K0 ; a first depth and a height are needed
N11 G26 N100 P4=F11K0 ; likewise
N12 G28 N100 P6=F11K0 ; safety and run-out not negative
N13 G28 N100 P11=F11K0 ; likewise
N14 G26 N100 P154=P153F2P151 ; the thread has a length
N15 G28 N100 P155=F15P4 P156=F15P7 P155=P155F2P156 ; the roughing depth: height less the allowance
N16 G29 N18 P157=K1 P4=F11K0 ; cut toward -u, or toward +u inside
N17 P157=K-1 ; inside: toward +u
N18 G29 N20 P158=K1 P154=F11K0 ; the thread runs toward +v or -v
N19 P158=K-1 ; or toward -v
N20 P159=P158F3P11 P159=P153F2P159 ; where the run-out starts
N21 P160=P152F2P150 P161=P159F2P151 P160=P160F3P161 P160=P160F4P154 P160=P150F1P160 ; the crest there
N22 P162=P157F3P6 P163=P150F1P162 P164=P152F1P162 ; the safety levels at the start and at the end
N23 G25 N60.68 P140=P163 P141=P151 P142=K0 ; rapid to the safety level
N24 P165=K0 ; passes made
N25 P165=P165F1K1 P166=F5P165 P166=P5F3P166 ; pass k: first depth times root k,
N26 G29 N28 P5=F11K0 ; a negative first depth:
N27 P166=F15P5 P166=P166F3P165 ; or k times the first depth when it is negative
N28 G28 N32 P167=P166F2P155 P167=F11K0 ; short of the roughing depth: an ordinary pass
N29 G25 N40.46 P166=P155 ; the last roughing pass at the roughing depth
N30 G25 N40.46 P166=F15P4 ; one more at the full height
N31 G25 N34 ; then home
N32 G25 N40.46 ; an ordinary pass
N33 G25 N25 ; and the next pass
N34 G0 XP70 ZP71 ; back to the start point
N35 G24 ; return
N40 G25 N60.68 P168=P157F3P166 P140=P150F2P168 P141=P151 P142=K0 ; plunge to the depth of the pass
N41 G25 N70.78 P140=P160F2P168 P141=P159 ; thread to the run-out
N42 G26 N45 P11=F11K0 ; a run-out?
N43 G25 N70.78 P140=P164 P141=P153 ; threaded run-out to the safety level at the end
N44 G25 N46 ; then back
N45 G25 N60.68 P140=P164 P141=P153 P142=K0 ; or out at rapid
N46 G25 N60.68 P140=P163 P141=P151 P142=K0 ; rapid back to the start of the thread
N60 G27 N64 P75=F11K0 ; a move to u P140, v P141 with motion P142
N61 P130=P140F3R P131=P141 ; longitudinal: X is u
N62 GP142 XP130 ZP131 ; the move
N63 G25 N68 ; done
N64 P130=P141F3R P131=P140 ; face: X is v
N65 GP142 XP130 ZP131 ; the move
N68 ; end of the move
N70 G27 N74 P75=F11K0 ; a threaded move to u P140, v P141 with lead P10
N71 P130=P140F3R P131=P141 ; longitudinal: X is u, the lead in K
N72 G33 XP130 ZP131 KP10 ; the threaded move
N73 G25 N78 ; done
N74 P130=P141F3R P131=P140 ; face: X is v, the lead in I
N75 G33 XP130 ZP131 IP10 ; the threaded move
N78 ; end of the threaded move
N100 G24 ; return
)";

// Threading in passes along the face: crest Z P1 at X P0 to Z P3 at X P2; the body of 86.
constexpr std::string_view Macro87 = R"(
N50 G90 P70=X P71=Z P75=K1 P150=P1 P151=P0F4R P152=P3 P153=P2F4R ; face: u is Z, v is X as a radius
N51 G25 N10 ; to the body of 86
)";

// Grooving in X: from the relief level X P0 to the bottom X P2 between the walls Z P1 and Z P3, in
// steps P5, dwell P15 at the bottom. The body serves 89 too: u the plunge, v across the groove.
constexpr std::string_view Macro88 = R"(
N1 G90 P70=X P71=Z P75=K0 P150=P0F4R P151=P2F4R P152=P1 P153=P3 ; in X: u is X as a radius, v is Z
N2 G25 N10 P156=XF4R P157=Z ; the tool point
N10 G26 N99 G28 N99 P5=F11K0 ; a positive step
N11 G28 N99 P6=F11K0 ; relief not negative
N12 G28 N99 P15=F11K0 ; a dwell from 0 to below 655.36
N13 G28 N14 G25 N99 P15=F11K655.36 ; and below 655.36
N14 G26 N99 P154=P150F2P151 ; the relief level apart from the bottom
N15 G29 N17 P155=K1 P154=F11K0 ; out: toward the relief level
N16 P155=K-1 ; or toward -u
N17 G28 N99 P158=P156F2P150 P158=P158F3P155 ; the tool at or beyond the relief level
N18 P159=P153F2P152 P160=F15P159 ; the groove's width
N19 G29 N21 P161=K1 P159=F11K0 ; across: toward the far wall
N20 P161=K-1 ; or back toward the first wall
N21 G25 N60.68 P140=P150 P141=P157 P142=K0 ; to the relief level
N22 G25 N40.46 P162=P152 ; a plunge at the first wall
N23 P163=K0 ; steps made
N24 P163=P163F1K1 P164=P5F3P163 P165=P160F2P164 ; the next step, and what is left to the far wall
N25 G28 N28 G26 N28 P165=F11K0 ; only strictly inside the groove
N26 G25 N40.46 P162=P161F3P164 P162=P152F1P162 ; a plunge there
N27 G25 N24 ; and the next step
N28 G26 N31 P160=F11K0 ; a groove of no width has no far wall
N29 G25 N40.44 P162=P153 ; the last plunge at the far wall,
N30 G25 N60.68 P140=P150 P142=K1 ; out at feed
N31 G1 XP70 ZP71 ; back to the start point
N32 G24 ; return
N40 G25 N60.68 P140=P150 P141=P162 P142=K0 ; rapid along at the relief level
N41 G25 N60.68 P140=P151 P142=K1 ; plunge to the bottom
N42 G26 N44 P15=F11K0 ; dwell there when asked
N43 G4 XP15 ; dwell
N44 ; at the bottom
N45 G25 N60.68 P140=P150 P142=K0 ; rapid back out
N46 ; end of the plunge
N60 G27 N64 P75=F11K0 ; a move to u P140, v P141 with motion P142
N61 P130=P140F3R P131=P141 ; in X: X is u
N62 GP142 XP130 ZP131 ; the move
N63 G25 N68 ; done
N64 P130=P141F3R P131=P140 ; in Z: X is v
N65 GP142 XP130 ZP131 ; the move
N68 ; end of the move
N99 G24 ; return
)";

// Grooving in Z: from the relief level Z P1 to the bottom Z P3 between the walls X P0 and X P2.
constexpr std::string_view Macro89 = R"(
N50 G90 P70=X P71=Z P75=K1 P150=P1 P151=P3 P152=P0F4R P153=P2F4R ; in Z: u is Z, v is X as a radius
N51 G25 N10 P156=Z P157=XF4R ; the tool point
)";

struct MacroProgram {
    int number;
    std::string_view text;
    std::array<int, 4> group; // loading order, 0 after the last
};

constexpr std::array<MacroProgram, 12> Programs{{
    {66, Macro66, {66, 0, 0, 0}},
    {68, Macro68, {68, 69, 0, 0}},
    {69, Macro69, {68, 69, 0, 0}},
    {81, Macro81, {81, 82, 84, 85}},
    {82, Macro82, {81, 82, 84, 85}},
    {83, Macro83, {83, 0, 0, 0}},
    {84, Macro84, {81, 82, 84, 85}},
    {85, Macro85, {81, 82, 84, 85}},
    {86, Macro86, {86, 87, 0, 0}},
    {87, Macro87, {86, 87, 0, 0}},
    {88, Macro88, {88, 89, 0, 0}},
    {89, Macro89, {88, 89, 0, 0}},
}};

const MacroProgram* find(int number)
{
    for (const MacroProgram& program : Programs)
        if (program.number == number) return &program;
    return nullptr;
}

} // namespace

std::string_view macroProgramText(int number)
{
    const MacroProgram* program = find(number);
    return program ? program->text : std::string_view{};
}

std::span<const int> macroProgramGroup(int number)
{
    const MacroProgram* program = find(number);
    if (!program) return {};
    size_t size = 0;
    while (size < program->group.size() && program->group[size] != 0) ++size;
    return {program->group.data(), size};
}

} // namespace talvora::fanuc
