/*
 * Carries the host's PDR_Server commands to the engine, views and tool windows. Start must come
 * first. It stores the host callback and program folder, wires the engine's callback and reads
 * Config.ini. Until then every command except Start and DescribeInsert returns -1. Folder keys
 * sent by the host decide where settings and jobs are found. Shutdown clears that state again.
 */
#include "PdrSession.h"

#include "core/ConfigFile.h"
#include "core/EngineError.h"
#include "core/LatheInsert.h"
#include "core/TextFields.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <cstring>

namespace talvora::pdr {

namespace {
// The folder key that names the settings folder; setting it rereads the configuration.
constexpr std::intptr_t kSettingsFolder = 1020;

std::string text(std::intptr_t pointer)
{
    const char* p = reinterpret_cast<const char*>(pointer);
    // A null pointer from the host gives an empty string.
    return p ? std::string(p) : std::string();
}
} // namespace

// The tools get a function that forwards their events to the host callback.
PdrSession::PdrSession() : tools_(engine_, views_, texts_, [this](int event) { raise(event); }) {}

void PdrSession::raise(int event)
{
    // Events raised before Start or after Shutdown are dropped, because the callback is then null.
    if (callback_) callback_(engine::callback::Event, event, 0);
}

PdrSession& session()
{
    // Built on first use and kept for the library's lifetime.
    static PdrSession instance;
    return instance;
}

std::intptr_t PdrSession::start(const StartRecord* record)
{
    if (!record || !record->callback) return -1;
    callback_ = record->callback;
    // The folder is a fixed-size field; strnlen stops at its size even when the field has no
    // terminating zero.
    programFolder_ = std::string(record->programFolder, strnlen(record->programFolder, sizeof record->programFolder));
    engine_.setCallback([this](int type, std::intptr_t value, std::intptr_t extra) -> std::intptr_t {
        if (type == engine::callback::Status) {
            const auto* s = reinterpret_cast<const engine::PlaybackStatus*>(value);
            // The engine's status is copied into the host's record layout on the stack, so the
            // host may use the pointer only during the call.
            StatusRecord status{s->record, s->elapsedSeconds, s->progress, s->total, s->errors};
            return callback_(type, reinterpret_cast<std::intptr_t>(&status), extra);
        }
        if (type == engine::callback::Event && value == engine::event::SceneChanged) {
            // Scene changes are handled here and not passed on to the host.
            views_.refresh(engine_); // the views are ours; the host only sees them repaint
            return 0;
        }
        return callback_(type, value, extra);
    });
    // Runs before started_ is set, using whatever folders the host has sent.
    readConfiguration();
    started_ = true;
    return 0;
}

// The engine's settings folder: the folder the host sets with key 1020, else System of the
// program folder.
std::filesystem::path PdrSession::settingsFolder() const
{
    // An empty value under key 1020 counts as unset. With a program folder "P" and no key 1020,
    // this gives "P/System".
    const auto system = folders_.find(kSettingsFolder);
    return system != folders_.end() && !system->second.empty() ? std::filesystem::path(system->second)
                                                               : std::filesystem::path(programFolder_) / "System";
}

// The engine's settings in Config.ini of its settings folder: "MillColumns = n" sets the number of
// columns of the mill height field (finer grids cost more time per move), "Background = r,g,b" the
// views' background colour (0 to 255 each).
void PdrSession::readConfiguration()
{
    // Both values start at their defaults on every call, so a key removed from the file falls back
    // to its default.
    engine::MachiningSettings settings;
    render::Rgb background = render::RenderOptions{}.background;
    auto file = engine::resolveIgnoringCase(settingsFolder() / "Config.ini");
    if (file) {
        try {
            const auto lines = engine::readTextLines(*file);
            if (auto value = engine::configValue(lines, "MillColumns")) {
                auto columns = parseNumber(*value);
                // Values outside 1e4 to 1e8 are ignored and the default stays.
                if (columns && *columns >= 1e4 && *columns <= 1e8) settings.millColumnBudget = *columns;
            }
            if (auto value = engine::configValue(lines, "Background")) {
                const auto parts = Trocear(*value, ',');
                std::optional<double> rgb[3];
                for (size_t i = 0; i < 3 && i < parts.size(); ++i) rgb[i] = parseNumber(parts[i]);
                auto valid = [](const std::optional<double>& v) { return v && *v >= 0 && *v <= 255; };
                // The value needs exactly three parts, each from 0 to 255: "255,128,0" gives (1.0,
                // about 0.502, 0). Anything else keeps the default.
                if (parts.size() == 3 && std::all_of(std::begin(rgb), std::end(rgb), valid))
                    background = {float(*rgb[0] / 255), float(*rgb[1] / 255), float(*rgb[2] / 255)};
            }
        } catch (const engine::EngineInputError&) {
            // an unreadable configuration leaves the defaults
        }
    }
    engine_.setSettings(settings);
    views_.setBackground(background);
}

// A job named without a folder is looked up in the projects folder the host set.
std::filesystem::path PdrSession::jobPath(const std::string& given) const
{
    // Stars in the name become blanks before the path is judged.
    std::filesystem::path path(engine::starsToBlanks(given));
    if (path.is_absolute()) return path;
    // The keys are tried in this order; the first non-empty folder wins. A relative name stays
    // relative when none of them is set.
    for (std::intptr_t key : {1010, 1022, 1027}) {
        auto folder = folders_.find(key);
        if (folder != folders_.end() && !folder->second.empty()) return std::filesystem::path(folder->second) / path;
    }
    return path;
}

std::intptr_t PdrSession::describeInsert(std::intptr_t size, const void* record, char* buffer)
{
    if (!record || !buffer || size <= 0) return -1;
    std::string description;
    try {
        description = engine::describeInsert(engine::decodeInsertRecord(static_cast<const std::uint8_t*>(record)));
    } catch (const engine::EngineInputError&) {
        buffer[0] = '\0';
        return -1;
    }
    // The copy fits in the smaller of the host's size and kInsertDescriptionSize, counting the
    // terminating zero. With room 10, a 9-character description fits but a 10-character one fails.
    size_t room = static_cast<size_t>(std::min<std::intptr_t>(size, kInsertDescriptionSize));
    if (description.size() + 1 > room) {
        // On every failure after the argument check, the buffer is left as an empty string.
        buffer[0] = '\0';
        return -1;
    }
    std::memcpy(buffer, description.c_str(), description.size() + 1);
    return 0;
}

std::intptr_t PdrSession::handle(int cmd, std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
    using engine::StopMode;
    switch (cmd) {
    case command::Start: return start(reinterpret_cast<const StartRecord*>(b));
    case command::DescribeInsert: // needs no start: the tool file is written before a job exists
        return describeInsert(a, reinterpret_cast<const void*>(b), reinterpret_cast<char*>(c));
    default: break;
    }
    // Every command after this point needs a started session.
    if (!started_) return -1;
    switch (cmd) {
    case command::SetFolder:
        // `b` is the folder key and `c` points to the folder text.
        folders_[b] = engine::starsToBlanks(text(c));
        if (b == kSettingsFolder) readConfiguration();
        return 0;
    case command::LoadTexts: {
        const bool read = texts_.load(engine::starsToBlanks(text(b)));
        // Hidden tool windows are dropped so they are rebuilt with the new texts; this happens
        // even when reading the texts fails.
        tools_.textsChanged();
        return read ? 0 : -1;
    }
    case command::ResetFolders: folders_.clear(); return 0;
    case command::LoadJob: {
        int result = engine_.loadJob(jobPath(text(b)));
        // When `c` is non-zero it receives 1 on success and 0 otherwise, next to the engine's own
        // result.
        if (c) *reinterpret_cast<std::int32_t*>(c) = result == 0 ? 1 : 0;
        return result;
    }
    case command::MachineKind: {
        int code = engine_.machineCode();
        // When `b` is non-zero it also receives the machine code.
        if (b) *reinterpret_cast<std::int32_t*>(b) = code;
        return code;
    }
    case command::Play:
        if (!engine_.loaded()) return played::NoJob;
        return static_cast<std::intptr_t>(engine_.play());
    case command::Rewind: engine_.rewind(); return 0;
    case command::SetStopMode:
        // Only stop modes 0 to 5 exist; any other index is refused before the cast.
        if (b < 0 || b > 5) return -1;
        engine_.setStopMode(static_cast<StopMode>(b), c != 0);
        return 0;
    case command::GetStopMode:
        if (b < 0 || b > 5) return -1;
        return engine_.stopMode(static_cast<StopMode>(b)) ? 1 : 0;
    case command::SetSteps: engine_.setSteps(static_cast<int>(b)); return 0;
    case command::SetSpeed: engine_.setSpeed(static_cast<int>(b)); return 0;
    case command::UnloadJob: engine_.unloadJob(); return 0;
    case command::Shutdown:
        // Tools close first, while the views still exist, because closing clears the axes and the
        // clip on the views. Clearing started_ makes later commands fail until the next Start.
        tools_.closeAll();
        views_.clear();
        engine_.unloadJob();
        engine_.setCallback(nullptr);
        callback_ = nullptr;
        started_ = false;
        return 0;
    default: return viewCommand(cmd, a, b, c);
    }
}

std::intptr_t PdrSession::viewCommand(int cmd, std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
    // The arguments mean different things per command: `c` is a float pointer for some view
    // commands and a window for others. Each case reads only the meaning it expects.
    auto* f1 = reinterpret_cast<float*>(b);
    auto* f2 = reinterpret_cast<float*>(c);
    auto* window = reinterpret_cast<QWidget*>(c);
    switch (cmd) {
    case view::CreateFirst:
    case view::CreateFurther: return views_.create(engine_, window);
    case view::Destroy: return views_.destroy(a);
    case view::SetOrientation: return views_.setOrientation(a, f1, f2);
    case view::GetOrientation: return views_.orientation(a, f1, f2);
    case view::SetZoom: return views_.setZoomPair(a, f1, f2);
    case view::GetZoom: return views_.zoomPair(a, f1, f2);
    case view::Transparent: return views_.setTransparent(a, b != 0);
    case view::Section: return views_.setSection(a, b != 0);
    case view::ShowHolder: return views_.showHolder(b != 0);
    case view::ViewsCreated: return 0;
    case view::MakeCurrent: return tools_.makeCurrent(a);
    case view::Paint:
    case view::Repaint: return views_.paint(a);
    case view::Resize: return views_.resize(a, reinterpret_cast<const std::int32_t*>(b));
    // The host sends y in `a` and x in `b`.
    case view::MousePressed: return tools_.mousePressed(static_cast<int>(b), static_cast<int>(a), window);
    case view::Rotate: return views_.rotate(a, static_cast<int>(b), static_cast<int>(c));
    case view::SaveZoom: return views_.saveZoom(a, reinterpret_cast<std::uint8_t*>(b));
    case view::RestoreZoom: return views_.restoreZoom(a, reinterpret_cast<const std::uint8_t*>(b));
    case view::ZoomOut: return views_.zoomOut(a);
    case view::Reset: return views_.reset(engine_, a);
    case view::SceneData: return views_.sceneData(engine_, reinterpret_cast<void*>(c));
    case view::ToolFollows: return tools_.toolFollows(a);
    case view::AxesTool: return tools_.axes(a != 0, window);
    case view::LightTool: return tools_.light(a != 0, window);
    case view::SectionPlaneTool: return tools_.section(a, b != 0, window);
    case view::InspectionTool: return tools_.inspection(a, b != 0, window);
    // The overlay call takes `b` before the view `a`.
    case view::PathOverlay: return views_.setPathOverlay(b, a);
    case view::PathDisplay: return views_.setPathDisplay(a, b);
    case view::ToolColourDialog: return tools_.toolColours(a, window);
    case view::BackgroundDialog: return tools_.background(window, settingsFolder() / "Config.ini");
    case view::ErrorList: return tools_.errorList(window);
    // Unknown commands return -1.
    default: return -1;
    }
}

} // namespace talvora::pdr
