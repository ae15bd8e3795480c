#pragma once

#include "Block.h"
#include "ErrorFile.h"
#include "Length.h"
#include "MacroLibrary.h"
#include "ParameterTable.h"
#include "PlaneGeometry.h"
#include "Program.h"
#include "ProjectData.h"
#include "WorkFileWriter.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace talvora::fanuc {

// A work origin held by the host: x and z in mm.
struct OriginRecord {
    double x = 0;
    double z = 0;
};
using OriginTable = std::array<OriginRecord, 8>;

// Runs a loaded program block by block and writes the work file. One instance serves one run.
class Calculator {
public:
    Calculator(const ProjectData& project, WorkFileWriter& writer, ErrorFile& errors);

    void setOrigins(const OriginTable& origins) { origins_ = origins; }
    const OriginTable& origins() const { return origins_; }

    // Runs from the first line until the end of the program, M2/M30, an error that stops, or a
    // cancel request.
    void run(Program& program);

    // Asks a running calculation (in any thread) to stop after the block in progress.
    static void requestCancel();
    static void clearCancel();

    const ParameterTable& parameters() const { return params_; }

private:
    // A cycle's passes run one level deep. Leaving puts the level back (and the profile cycles' move
    // flag); a cycle that ended normally also gets back its working parameters P0 to P69.
    class CycleScope {
    public:
        CycleScope(Calculator& calculator, bool clearsFlag)
            : calculator_(calculator), saved_(calculator.params_), clearsFlag_(clearsFlag)
        {
            ++calculator_.nesting_;
        }
        CycleScope(const CycleScope&) = delete;
        CycleScope& operator=(const CycleScope&) = delete;
        ~CycleScope()
        {
            --calculator_.nesting_;
            if (clearsFlag_) calculator_.cycleFlag_.clear();
        }
        void restoreParameters() { std::copy_n(saved_.values.begin(), 70, calculator_.params_.values.begin()); }

    private:
        Calculator& calculator_;
        const ParameterTable saved_;
        const bool clearsFlag_;
    };

    struct Frame {
        bool range = false;
        ProgramLine* start = nullptr;
        ProgramLine* end = nullptr;
        ProgramLine* returnTo = nullptr;
        long remaining = 0;
        int savedParameters = -1;      // index into savedTables_, -1 when the call keeps the table
        ProgramLine* caller = nullptr; // the line that started a block range; it is done when the range ends
    };
    struct CornerWord {
        CornerKind kind = CornerKind::Rounding;
        double size = 0; // length units
    };
    struct Pending {
        Element element;
        MoveRecord record;
        CornerWord corner;
    };

    // Lines and statements.
    void executeLine(ProgramLine& line);
    void executeReporting(ProgramLine& line);
    void executeBody(std::string_view body);
    void executeCycleBlock(ProgramLine& line);
    bool executeStatement(std::string_view& body, std::string& rewritten);
    void processBlock(Block& block);
    void assign(const Word& word);
    bool assignParametric(int destination, std::string_view text);
    double readProgramBlock(long blockNumber, int function);
    void finishLine(ProgramLine* line);

    // Jumps and calls.
    ProgramLine* findTarget(const Program& program, std::string_view target);
    const Program& blocksOfLine() const;
    std::string targetFromParameters(std::string_view target) const;
    void jump(std::string_view target);
    void call(std::string_view target, bool saveParameters);
    void returnFromCall();
    void pushFrame(const Frame& frame);

    // Words of the block.
    double number(const Word& word) const;
    double numberOf(Block& block, char letter);
    void modalFunctions(Block& block, const GCodes& codes);
    void toolWord(Block& block);
    void feedWord(Block& block);
    void spindleWord(Block& block, bool speedLimit);
    void mWords(Block& block);
    void originsAndSettings(Block& block, const GCodes& codes);
    void dwell(Block& block);
    void referenceReturn(Block& block);
    void setActiveOrigin(Length x, Length z);

    // Moves.
    void move(Block& block, bool machineCoordinates);
    Vec endPoint(Block& block, bool machineCoordinates);
    Length readX(const Word& word, Length current, bool machineCoordinates) const;
    Length readZ(const Word& word, Length current, bool machineCoordinates) const;
    MoveRecord takeRecord(int motion);
    void emit(const Element& element, MoveRecord record, const std::optional<CornerWord>& corner);
    bool writeElement(const Element& element, MoveRecord& record);
    void flushPending();
    WorkPoint written(Vec internal) const;

    // Canned cycles.
    struct SinglePassCycle {
        int code = 0;               // 20 turning, 21 threading, 24 facing
        double x = 0, z = 0, r = 0; // programmed units
        double lead = 0;
    };
    struct ProfileStep {
        ProgramLine* line = nullptr;
        double x = 0, z = 0; // programmed, absolute
        bool hasX = false, hasZ = false;
        std::string text; // the block with absolute X and Z; empty when it cannot be rewritten
    };
    bool singlePassLine(const ProgramLine& line, std::string_view text);
    void runSinglePass(Block& block, const SinglePassCycle& cycle);
    void runCycle(int code, Block& block);
    void storeCycleWords(int code, Block& block);
    ProgramLine* storePatternWords(Block& block);
    ProgramLine* prepareProfile(int code, Block& block, double& profileStartX);
    std::vector<ProfileStep> readProfile(ProgramLine* first, ProgramLine* last, double x, double z);
    void finishingCycle(Block& block);
    void runMacro(int number);
    static bool cancelPending();
    double cycleWord(Block& block, char letter, bool& present);
    double programmedX() const;
    double programmedZ() const;
    void cycleMove(int motion, double x, double z);

    void reportError(int code, int line);
    int reportLine() const;

    const ProjectData& project_;
    WorkFileWriter& writer_;
    ErrorFile& errors_;
    ToolList tools_;
    OriginTable origins_{};
    Program* program_ = nullptr;

    // Flow.
    ProgramLine* cursor_ = nullptr;
    ProgramLine* line_ = nullptr;
    bool jumped_ = false;
    bool stop_ = false;
    bool endOfProgram_ = false;
    std::vector<Frame> frames_;
    std::vector<ParameterTable> savedTables_;
    int nesting_ = 0;
    int callingLine_ = 0;

    // Modal state.
    ParameterTable params_;
    int motion_ = 1;
    bool incremental_ = false;
    bool feedPerMinute_ = false;
    bool constantSurfaceSpeed_ = false;
    double unitFactor_ = 1;
    double spindle_ = 0;
    std::string spindleField_, feedField_;
    std::string toolText_;
    bool toolSelected_ = false;
    std::string pendingTool_;
    std::string pendingM_;
    int pendingCompensation_ = -1;
    bool blockCarriesFields_ = false; // M functions or a compensation choice: written even without a move
    std::optional<CornerWord> corner_;
    long blockNumber_ = -1;
    std::string cycleFields_;

    // Geometry, internal terms (X as a radius, origin not subtracted).
    Length curX_ = 0, curZ_ = 0;
    Length centreX_ = 0, centreZ_ = 0;
    Length originX_ = 0, originZ_ = 0;
    Length shiftX_ = 0, shiftZ_ = 0;
    std::optional<Vec> lastDirection_;
    std::optional<Pending> pending_;

    // Cycles. A cycle that runs more lines than this is a programming fault (a depth far too small).
    static constexpr long MaxMacroLines = 20000000;
    MacroLibrary macros_;
    long macroLines_ = 0;
    double programUnitFactor_ = 1; // G70/G71 of the part program; cycle programs work in mm
    std::optional<SinglePassCycle> singlePass_;
    std::string cycleFlag_; // the cycle field of the moves the running cycle makes
    long generatedNumber_ = 100000;
    std::deque<ProgramLine> returnLines_; // lines the cycles link into the run (G70's return)
};

} // namespace talvora::fanuc
