/*
 * Finds the suite's folders and files on disk: the program folder comes from an environment
 * override or the link /proc/self/exe, the per-user config and cache folders come from the XDG
 * variables or HOME, and the runtime folder is checked to be this user's own with mode 0700.
 * userSettingsFile combines the config folder with programFolder to give each user a seeded copy
 * of a shipped settings file, finding the shipped name in any case through resolveCaseInsensitive.
 * shortenPath cuts inner folders out of a path string for messages.
 */
#include "Paths.h"

#include "Errors.h"
#include "TextHelpers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace talvora {

namespace fs = std::filesystem;

fs::path programFolder()
{
    // An empty variable counts as unset.
    if (const char* overridden = std::getenv("TALVORA_PROGRAM_FOLDER"); overridden && *overridden)
        return fs::path(overridden);
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable; when it cannot be read, the
    // working folder stands in.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path();
    return executable.parent_path();
}

namespace {

// $<variable>/talvora, or ~/<fallback>/talvora, created when missing.
fs::path userFolder(const char* variable, const char* fallback)
{
    fs::path base;
    // Only an absolute value of the variable is used; a relative one falls through to HOME, and
    // with neither the system temporary folder is the base.
    if (const char* own = std::getenv(variable); own && *own == '/')
        base = own;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / fallback;
    else
        base = fs::temp_directory_path();
    const fs::path folder = base / "talvora";
    // Creation failures are ignored: the path is returned either way, and a caller meets any
    // problem when it uses the folder.
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

} // namespace

fs::path userConfigFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }

fs::path userCacheFolder() { return userFolder("XDG_CACHE_HOME", ".cache"); }

fs::path privateRuntimeFolder()
{
    std::error_code error;
    // The cache fallback is used unless XDG_RUNTIME_DIR is absolute and names an existing folder.
    fs::path folder = userCacheFolder() / "run";
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/' && fs::is_directory(run, error))
        folder = fs::path(run) / "talvora";
    // mkdir with 0700 makes a new folder private at once; an existing one (EEXIST) is checked
    // below instead.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw FileError(folder, std::string("Cannot create folder (") + std::strerror(errno) + ")");
    // lstat reports on the name itself without following a link, which is what lets the test below
    // see one.
    struct stat info {};
    // A link or another user's folder planted under the name is never used.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw FileError(folder, "Not a private folder of this user");
    // A folder of this user with group or other bits set, for example 0755, is narrowed to 0700
    // rather than refused.
    if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw FileError(folder, std::string("Cannot make the folder private (") + std::strerror(errno) + ")");
    return folder;
}

fs::path userSettingsFile(const std::string& name)
{
    const fs::path own = userConfigFolder() / name;
    std::error_code error;
    // An existing user copy wins even if the shipped file has changed since, so the user's edits
    // are kept.
    if (fs::exists(own, error)) return own;
    const fs::path shipped = resolveCaseInsensitive(programFolder() / name);
    // Copied beside and renamed, so that a user never sees half a file.
    const fs::path partial = fs::path(own).concat(".new");
    // overwrite_existing replaces a .new left by an earlier attempt; with no shipped file an empty
    // file is written instead, so the user copy exists for later writes.
    if (fs::is_regular_file(shipped, error))
        fs::copy_file(shipped, partial, fs::copy_options::overwrite_existing, error);
    else
        std::ofstream(partial, std::ios::binary).flush();
    fs::rename(partial, own, error);
    return own;
}

fs::path resolveCaseInsensitive(const fs::path& path)
{
    std::error_code error;
    if (fs::exists(path, error)) return path;
    fs::path resolved;
    for (const auto& part : path) {
        const fs::path candidate = resolved / part;
        // The root of an absolute path, parts that exist as written, and . or .. are taken without
        // scanning a folder. Example: /opt/App/tlv.INI with /opt/app/TLV.ini on disk keeps /opt,
        // then scans /opt for app and /opt/app for TLV.ini.
        if ((resolved.empty() && part.has_root_path()) || fs::exists(candidate, error) || part == "." || part == "..") {
            resolved = candidate;
            continue;
        }
        // A relative path is looked up from the working folder.
        fs::path match;
        // A listing error ends the scan just as no match does; the first case-insensitive match in
        // listing order wins.
        for (fs::directory_iterator it(resolved.empty() ? fs::path(".") : resolved, error), end; !error && it != end;
             it.increment(error)) {
            if (iequals(it->path().filename().string(), part.string())) {
                match = resolved / it->path().filename();
                break;
            }
        }
        // One unmatched component abandons the whole resolution, and the input path comes back
        // untouched.
        if (match.empty()) return path;
        resolved = match;
    }
    return resolved;
}

fs::path withExtension(const fs::path& path, const std::string& extension)
{
    fs::path result = path;
    result.replace_extension(extension);
    return result;
}

std::string shortenPathForMessage(const std::string& path)
{
    // A text fits while it is at most 50 characters long.
    return shortenPath(path, [](const std::string& text) { return text.size() < 51; });
}

std::string shortenPath(const std::string& path, const std::function<bool(const std::string&)>& fits)
{
    const char separator = static_cast<char>(fs::path::preferred_separator);
    std::vector<std::string> parts;
    // The path is split on the native separator, and a leading separator yields an empty first
    // part, so /a/b/c/d.txt gives "", a, b, c and d.txt.
    std::string rest = path;
    while (!rest.empty()) parts.push_back(PartirEn(rest, separator));
    // Splitting loses a trailing separator, so an empty last part restores it when the text is
    // rebuilt.
    if (!path.empty() && path.back() == separator) parts.emplace_back();
    std::string text = path;
    // Each round keeps the first part, writes .., and keeps the parts after those dropped; for
    // /a/b/c/d.txt the rounds give /../b/c/d.txt, then /../c/d.txt, then /../d.txt. The last part
    // is never dropped, so the result may still not fit.
    for (size_t dropped = 1; !fits(text) && dropped + 1 < parts.size(); ++dropped) {
        text = parts.front() + separator + "..";
        for (size_t i = dropped + 1; i < parts.size(); ++i) text += separator + parts[i];
    }
    return text;
}

} // namespace talvora
