#pragma once
// The engine's entry point as its host sees it. Plain C types only.
#include <cstdint>

extern "C" std::intptr_t PDR_Server(int command, std::intptr_t a, std::intptr_t b, std::intptr_t c);

namespace talvora::pdr {

// Callback from the engine to its host: (type, value, extra). Types: 1 pump messages, 2 stop poll
// (value 0), 3 status (value: const StatusRecord*), 5 second progress bar, 6 abort poll, 8 event
// (value: event number, extra: const char* text or 0).
using Callback = std::intptr_t (*)(int type, std::intptr_t value, std::intptr_t extra);

// Passed by address with command 1000.
struct StartRecord {
    char library[260]; // "pscp_300.DLL": kept for the host's sake, not used
    Callback callback;
    char programFolder[4096]; // zero-terminated
};

struct StatusRecord {
    std::int32_t record; // program line of the record being played; 0 after a load or rewind
    double elapsedSeconds;
    std::int32_t progress;
    std::int32_t total;
    std::int32_t errors;
};

namespace command {
constexpr int Start = 1000, SetFolder = 2410, LoadTexts = 1335, ResetFolders = 2155, LoadJob = 1415, MachineKind = 1730,
              Play = 1550, Rewind = 1290, SetStopMode = 1530, GetStopMode = 1535, SetSteps = 1450, SetSpeed = 1007,
              UnloadJob = 1360, Shutdown = 1010, DescribeInsert = 2020;
}

// View commands (a is the view unless noted; angles and zoom values are 32-bit floats by address).
namespace view {
constexpr int CreateFirst = 1025, CreateFurther = 1035, // (5, job state or zero pair, window: QWidget*) -> view id
    Destroy = 1040, SetOrientation = 1430, GetOrientation = 1435, SetZoom = 1440, GetZoom = 1445, Transparent = 1400,
              Section = 1403, ShowHolder = 1615 /* (0, on) */, ViewsCreated = 1610, MakeCurrent = 1710, Paint = 1600,
              Resize = 1590 /* (view, int32 left top width height) */, Repaint = 1321, MousePressed = 1620,
              Rotate = 1605, SaveZoom = 2100 /* 64-byte buffer */,
              RestoreZoom = 2090 /* saved state or int32 rectangle */, ZoomOut = 1325, Reset = 2040,
              SceneData = 1650 /* (0, job state, out: int32 count, count x 6 floats min/max) */;
// Tools and dialogs. 1050 (3 axes, 4 light) precedes AxesTool (on, 1, window) and LightTool (on, 1, window);
// SectionPlaneTool and InspectionTool take (view, on, window); PathOverlay (flag, view, 0) is 0 while the
// host draws a path overlay over the view and 1 otherwise, PathDisplay (view, 0 or 2) 2 while it does.
constexpr int ToolFollows = 1050, AxesTool = 1090, LightTool = 1100, SectionPlaneTool = 1210, InspectionTool = 1220,
              PathOverlay = 1750, PathDisplay = 2150, ToolColourDialog = 1170 /* (view, 0, window) */,
              BackgroundDialog = 2125 /* (0, 0, window) */, ErrorList = 1140 /* (5, 0, window) */;
} // namespace view

// What SaveZoom writes at the start of its buffer: the zoom over the framed scene (1 frames it as the
// scene data's boxes, their diagonal filling 90 % of the view's smaller side) and the view-plane offset of
// the view's centre in mm. The host needs it to lay its path overlays over the picture.
struct SavedZoom {
    std::uint32_t magic;
    std::uint32_t reserved;
    double zoom;
    double panX;
    double panY;
};
constexpr int kSavedZoomSize = 64;

// Scene coordinates: a mill's are the machine's; on a lathe the spindle axis (Z) runs along the scene's Y
// and X points up, so scene (x, y, z) is lathe (y, z, x).

constexpr std::uint32_t kSavedZoomMagic = 0x4d4f4f5a; // "ZOOM"

// Results of Play (1550).
namespace played {
constexpr int Ended = 0, StopRequested = 1, Aborted = 2, StopMode = 3, Failed = 4, NoJob = -1;
}

// Events (callback 8). LoadFailed, Collision and PlayFailed pass a text as the second argument (a
// const char* valid during the call): what failed, or for a collision "program line N: " and what
// touched, sent once per collision right after the status record of the move that made it.
namespace event {
constexpr int LoadFailed = 2001, Collision = 2002, SceneChanged = 2003, PlayFailed = 2004;
// The user closed a tool's window (the tool is off). LightToolClosed also asks the host to re-read the
// active view's zoom pair.
constexpr int AxesToolClosed = 1030, LightToolClosed = 1040, SectionPlaneToolClosed = 1370, InspectionToolClosed = 1390;
} // namespace event

constexpr int kInsertDescriptionSize = 1024;

} // namespace talvora::pdr
