#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace talvora::fanuc {

// The project keys the calculator works with, already turned into numbers (lengths in mm).
struct ProjectData {
    std::filesystem::path projectFile;
    std::array<double, 6> travelLimits{0, 0, 0, 70, 0, 230};
    double machineZeroX = 70, machineZeroZ = 230; // reference point of a reference-point return
    double preferredOriginX = 0, preferredOriginZ = 0;
    double maxSpeed = 4000, minSpeed = 10, maxFeed = 1500;
    bool swapArcDirections = true; // Trayectoria other than 0
    int xDivisor = 2;              // 2 diameter programming, 1 radius programming
    bool feedPerMinute = false;
    bool constantSurfaceSpeed = false;
    double spindleSpeed = 1000;
    double feed = 100;
    std::string tool = "00.00";
    double toolCorrectionX = 0, toolCorrectionZ = 0;
    double originX = 0, originZ = 0;
    double startX = 0, startZ = 0; // relative to the work origin
};

// Reads the keys of `projectFile`; a missing file or key gives the default.
ProjectData readProjectData(const std::filesystem::path& projectFile);

// The project file of a work file: same path, extension ".PRJ" (found whatever its case).
std::filesystem::path projectFileOf(const std::filesystem::path& workFile);

struct ToolData {
    double noseRadius = 0;
    double wearX = 0;
    double wearZ = 0;
};

// Tool lines of the project text, searched by tool and corrector number. The text is read once.
class ToolList {
public:
    explicit ToolList(std::filesystem::path projectFile) : projectFile_(std::move(projectFile)) {}
    // Throws CalcError 109 when the project cannot be read, 112 when the tool is not listed.
    ToolData find(long tool, long corrector);

private:
    std::filesystem::path projectFile_;
    std::optional<std::string> text_;
};

} // namespace talvora::fanuc
