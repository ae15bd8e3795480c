#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace talvora {

// The folder of the running program (for a shared library: of the executable that loaded it). The
// environment variable TALVORA_PROGRAM_FOLDER, when set, names it instead: tests and the installed
// layout run programs that live outside the folder they work on.
std::filesystem::path programFolder();

// The user's own settings folder of the suite: $XDG_CONFIG_HOME/talvora, or ~/.config/talvora.
// Created when missing; the program folder may be read-only and is shared by every user.
std::filesystem::path userConfigFolder();

// The user's own cache folder of the suite (pictures the programs make): $XDG_CACHE_HOME/talvora, or
// ~/.cache/talvora. Created when missing.
std::filesystem::path userCacheFolder();

// The folder of this user's hand-over files between the programs of the suite: $XDG_RUNTIME_DIR/talvora,
// or "run" in the user's cache folder when there is no runtime folder; made with mode 0700 and refused
// (FileError) when it is not a folder of this user, so that no other user can read or replace a file in it.
std::filesystem::path privateRuntimeFolder();

// The user's own copy of a settings file of the program folder (`TLV.ini`...): in the user's settings
// folder, first copied from the program folder's file (or created empty when there is none). Read and
// write settings there, never in the program folder.
std::filesystem::path userSettingsFile(const std::string& name);

// `path` with each component that does not exist as written replaced by an entry of its folder that
// matches it without regard to case; `path` unchanged when no such entry exists.
std::filesystem::path resolveCaseInsensitive(const std::filesystem::path& path);

// `path` with its extension replaced (`extension` includes the dot).
std::filesystem::path withExtension(const std::filesystem::path& path, const std::string& extension);

// A long path shortened for a message: inner folders are replaced by ".." one at a time until the
// text is shorter than 51 characters or nothing more can be dropped.
std::string shortenPathForMessage(const std::string& path);
// The same with another measure: inner folders are dropped one at a time until `fits` accepts the text.
std::string shortenPath(const std::string& path, const std::function<bool(const std::string&)>& fits);

} // namespace talvora
