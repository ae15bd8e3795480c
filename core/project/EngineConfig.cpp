/*
 * Reads and rewrites the "key = value" lines of this user's engine Config.ini. Every access goes
 * through ficheroConfiguracionMotor, which copies the shipped file on first use. Changes rewrite
 * the whole file atomically.
 */
#include "EngineConfig.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"

namespace talvora {

namespace fs = std::filesystem;

namespace {

std::string keyOf(const std::string& line)
{
    std::string rest = line;
    // Everything before the first '=', trimmed. A line without '=' counts as a key in full.
    return trim(PartirEn(rest, '='));
}

// Rewrites every line whose key is `key` (without regard to case); other lines stay as they are.
void replaceKey(const std::string& key, const std::string& newLine)
{
    const fs::path file = ficheroConfiguracionMotor();
    std::string text;
    // Lines are rejoined with CR LF. A key that is absent is not added, so the call then changes
    // nothing.
    for (const auto& line : readLines(file)) text += (iequals(keyOf(line), key) ? newLine : line) + "\r\n";
    writeFileAtomically(file, text);
}

} // namespace

fs::path carpetaSistemaMotor() { return userConfigFolder() / "System"; }

fs::path ficheroConfiguracionMotor()
{
    const fs::path own = carpetaSistemaMotor() / "Config.ini";
    if (!fs::exists(own)) {
        const fs::path shipped = resolveCaseInsensitive(programFolder() / "System" / "Config.ini");
        // Creates the user's System folder before the first copy is written.
        fs::create_directories(own.parent_path());
        writeFileAtomically(own, readFile(shipped));
    }
    return own;
}

void FijarRutaTrabajos(const std::string& folder)
{
    replaceKey("JobsPath", "JobsPath = " + replaceAll(folder, " ", "*"));
}

std::string LeerIdiomaMotor()
{
    for (const auto& line : readLines(ficheroConfiguracionMotor())) {
        // The first matching line wins, and the value is all of the text after its first '=',
        // trimmed.
        if (iequals(keyOf(line), "Language")) {
            std::string value = line;
            PartirEn(value, '=');
            return trim(value);
        }
    }
    return "";
}

void FijarIdiomaMotor(const std::string& language) { replaceKey("Language", "Language = " + language); }

} // namespace talvora
