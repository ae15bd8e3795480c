#pragma once

namespace talvora::err {

// Every code a control plug-in reports: the analysers by their result, the calculators and the
// processors in their error files ("line,code"). One name per code; the texts are in each control's
// language file under "<control>_ERR_<code>". No plug-in reports a number that is not here.
enum ErrorCode : int {
    TWithPoint = 102,             // T word with a "."
    Unexpected = 103,             // unexpected failure during the calculation
    WorkFileNotWritten = 104,     // the calculated program cannot be created or written
    ProgramNotOpened = 105,       // the part program cannot be opened
    ToolFileNotOpened = 106,      // the engine tool file cannot be opened
    SetupNotOpened = 107,         // the set-up file cannot be opened
    WorkFileNotOpened = 108,      // the calculated program cannot be opened
    ProjectNotOpened = 109,       // the project file cannot be opened
    EmptyLine = 110,              // empty line in the program
    NoTool = 111,                 // a move with no tool selected
    ToolNotFound = 112,           // tool and corrector not in the project's tool list or the tool file
    FeedTooHigh = 113,            // feed above the machine's maximum
    SpeedTooHigh = 114,           // spindle speed above the machine's maximum
    SpeedTooLow = 115,            // spindle speed below the minimum, or feed per revolution without it
    FeedTooLow = 116,             // feed per minute of 1 mm/min or less
    NegativeRoot = 117,           // square root of a negative number
    ArcMismatch = 119,            // arc end point not on the arc
    ThreadWithoutF = 120,         // threading cycle without F
    TangentExitNotLine = 122,     // a tangential exit not followed by a line
    ProfileStartMissing = 123,    // first block of a cycle profile without its X or Z
    CycleInArcMode = 124,         // canned cycle while G2, G3, G8, G9 or G33 is active
    DivisionsNotPositive = 125,   // pattern repeat with divisions R not above 0
    ProfileOrder = 127,           // cycle profile whose last block Q comes before its first P
    G33WithoutF = 128,            // G33 without F
    TargetNotFound = 130,         // jump or call target not found
    LabelWithPoint = 131,         // subroutine label with a "."
    CompensationOnArc = 132,      // radius compensation selected on an arc
    JumpIntoItself = 134,         // jump to its own block or to a range holding it
    CornerTooLarge = 136,         // line shorter than its rounding or chamfer
    NotPositive = 137,            // a value that must be positive is not
    NegativeFeed = 146,           // negative feed
    NegativeSpeed = 147,          // negative spindle speed
    CornerInCycle = 149,          // chamfer or rounding inside a cycle
    Syntax = 150,                 // syntax error
    WorkLineTooLong = 160,        // calculated-program line longer than 254 characters
    MalformedBlock = 161,         // truncated block, malformed or out-of-range number
    TooManyMFunctions = 162,      // more than 19 M functions in one block
    KeyMissing = 164,             // a required key is missing in the set-up or project file
    ProcessorFailure = 165,       // out of memory or another internal failure of the processor
    StreamNotWritten = 166,       // the command stream cannot be created or written
    UnknownGFunction = 170,       // G function the milling calculator does not know
    ArcWithoutCentre = 171,       // arc without a centre or radius
    ParametricNotAvailable = 175, // parametric programming the control does not offer
    CharacterNotAllowed = 180,    // character the control does not allow
    AddressNotAllowed = 181,      // address the control does not allow
    MalformedNumber = 182,        // malformed number
    UnbalancedBrackets = 183,     // brackets without their pair
    AddressWithoutValue = 184,    // address without a value
    AddressNotInBlock = 185,      // a letter the control knows, in a block that does not take it
    MisplacedEquals = 240,        // "=" where an expression cannot take it
    MisplacedSemicolon = 247,     // ";" not at the end of the line
    AngleMisused = 254,           // angle word misused
    LowerCase = 255,              // lower-case letters in the program
};

} // namespace talvora::err
