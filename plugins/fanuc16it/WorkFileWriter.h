#pragma once

#include "Length.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace talvora::fanuc {

struct WorkPoint {
    Length x = 0; // radius
    Length z = 0;
};

// One motion block of the work file, coordinates already referred to the active origin.
struct MoveRecord {
    long blockNumber = -1;
    int line = 0;
    int motion = 1;
    std::optional<Length> threadI, threadK;
    int compensation = -1;   // 0, 1, 2 for an R field; -1 none
    std::string cycleFields; // "C66,R0," or "C80," ... ready to write
    std::string spindle;     // "S1000.000" or "s200.000", written when it differs from the last one
    std::string feed;        // "F100.0000" or "f0.2000", likewise
    std::string tool;        // "01.01" when the block selected a tool
    std::string mFunctions;  // "M3,M8,"
    WorkPoint end, centre;
};

// Writes the work file: three lines a block, CR LF line ends.
class WorkFileWriter {
public:
    WorkFileWriter() = default;
    ~WorkFileWriter();
    WorkFileWriter(const WorkFileWriter&) = delete;
    WorkFileWriter& operator=(const WorkFileWriter&) = delete;

    bool open(const std::filesystem::path& file);
    // Flushes and closes; false when anything failed to reach the file.
    bool close();
    // The errno of the first write that failed, 0 while every write went through.
    int failure() const { return failure_; }

    void writeMove(const MoveRecord& record);
    void writeDwell(long blockNumber, int line, double seconds, WorkPoint current, WorkPoint centre);
    void writeReferenceReturn(long blockNumber, int line, int axisOrder, WorkPoint point, WorkPoint centre);

    // Appends the fixed-point text of width 10 with 4 decimals ("%10.4f") of a length.
    static void appendCoordinate(std::string& out, Length value);
    // The next move is marked as the first of a single-pass cycle (the c0 field).
    void markCycleStart() { firstWritten_ = false; }

private:
    void appendHead(long blockNumber, int line);
    void appendPoints(WorkPoint end, WorkPoint centre);
    void flushLine();

    std::FILE* file_ = nullptr;
    int failure_ = 0;
    std::string buffer_;
    std::string lastSpindle_, lastFeed_;
    bool firstWritten_ = false;
};

} // namespace talvora::fanuc
