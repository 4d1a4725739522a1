/*
 * Turns a relative name into text or parsed JSON read from the assets folder. Both loaders go
 * through Find, which checks the name, works out the folder and tries three file names in turn.
 * The text travels back by move, while a failure comes back as a reason that the loader logs.
 * Nothing is cached, so each load looks at the environment and the disk again.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads a regular file whole; nullopt when it is missing, not a file or unreadable.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets failbit on the output stream, not on `in`, so it still comes back as an
    // empty string rather than as a failure.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

struct Found {
    std::string text;
    std::string file;
};

// The first existing candidate; the reason when there is none.
std::optional<Found> Find(std::string_view name, std::string& error) {
    if (!Resources::IsSafeName(name)) {
        error = "refused resource name \"" + std::string(name) +
                "\" (it would leave the assets folder)";
        return std::nullopt;
    }
    fs::path folder = Resources::AssetsFolder();
    // The exact name wins over a suffixed one. A directory called "data/followers" does not hide
    // "data/followers.txt", because ReadFile accepts regular files only.
    for (const char* suffix : {"", ".txt", ".json"}) {
        fs::path candidate = folder / (std::string(name) + suffix);
        if (auto text = ReadFile(candidate)) return Found{std::move(*text), candidate.string()};
    }
    error = "resource \"" + std::string(name) + "\" not found in " + folder.string();
    return std::nullopt;
}

} // namespace

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash produce one last empty part, which is refused: for "a/" start
    // becomes 2, equal to the size. For "a/b" start ends at 4, past the size of 3, and the loop
    // stops.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::AssetsFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("MINIGAMES_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return "./assets";
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::string error;
    auto found = Find(name, error);
    if (!found) {
        EngineLog::Warning("Resources: " + error);
        return std::nullopt;
    }
    return std::move(found->text);
}

JsonResource Resources::LoadJson(std::string_view name) {
    JsonResource result;
    auto found = Find(name, result.error);
    if (!found) {
        EngineLog::Warning("Resources: " + result.error);
        return result;
    }
    try {
        // parse throws before the assignment happens, so json stays empty on bad input and the
        // result tests false.
        result.json = nlohmann::json::parse(found->text);
    } catch (const nlohmann::json::parse_error& e) {
        result.error = found->file + " is not valid JSON: " + e.what();
        EngineLog::Warning("Resources: " + result.error);
    }
    return result;
}

} // namespace engine
