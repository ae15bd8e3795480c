#pragma once

namespace talvora::fanuc {

// A programming error of the part program, reported by its numbered code on the line in progress.
struct CalcError {
    int code;
};

// Codes reported through the error file; the texts live in the control's language file.
namespace err {
inline constexpr int TWithPoint = 102;
inline constexpr int Unexpected = 103;
inline constexpr int ProgramNotOpened = 105;
inline constexpr int ProjectNotOpened = 109;
inline constexpr int EmptyLine = 110;
inline constexpr int NoTool = 111;
inline constexpr int ToolNotFound = 112;
inline constexpr int FeedTooHigh = 113;
inline constexpr int SpeedTooHigh = 114;
inline constexpr int SpeedTooLow = 115;
inline constexpr int FeedTooLow = 116;
inline constexpr int NegativeRoot = 117;
inline constexpr int ArcMismatch = 119;
inline constexpr int ThreadWithoutF = 120;
inline constexpr int TangentExitNotLine = 122;
inline constexpr int ProfileStartMissing = 123;
inline constexpr int CycleInArcMode = 124;
inline constexpr int DivisionsNotPositive = 125;
inline constexpr int ProfileOrder = 127;
inline constexpr int G33WithoutF = 128;
inline constexpr int TargetNotFound = 130;
inline constexpr int LabelWithPoint = 131;
inline constexpr int CompensationOnArc = 132;
inline constexpr int JumpIntoItself = 134;
inline constexpr int CornerTooLarge = 136;
inline constexpr int NotPositive = 137;
inline constexpr int NegativeFeed = 146;
inline constexpr int NegativeSpeed = 147;
inline constexpr int CornerInCycle = 149;
inline constexpr int Syntax = 150;
inline constexpr int MisplacedEquals = 240;
inline constexpr int MisplacedSemicolon = 247;
inline constexpr int AngleMisused = 254;
inline constexpr int LowerCase = 255;
} // namespace err

} // namespace talvora::fanuc
