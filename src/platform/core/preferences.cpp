/*
 * Keeps settings as texts in a map that the constructor fills from a file and save() writes back.
 * Numbers pass through text in both directions. Setters and removals note in m_dirty whether there
 * is something to write, and save() returns at once without it. Destruction does not save, so the
 * owner must call save() to keep changes.
 */
#include "platform/core/preferences.h"

#include <fmt/core.h>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace vt {
namespace {

/// The file: {"KEY": "VALUE", ...}.
struct Entry {
    std::string key, value;
    VT_FIELDS(key, value)
};
struct Store {
    std::vector<Entry> entries;
    VT_FIELDS(entries)
};

}  // namespace

Preferences::Preferences(std::string path) : m_path(std::move(path)) {
    if (!files::exists(m_path)) return;
    try {
        // Parsing ends before the first entry is stored, so a malformed file leaves the map empty.
        // Of entries with the same key, the last wins.
        for (Entry& entry : json::parse<Store>(files::readText(m_path)).entries)
            m_values[entry.key] = std::move(entry.value);
    } catch (const std::exception& failure) {
        logWarning("read preferences failed: {}", failure.what());
    }
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

int Preferences::getInt(const std::string& key, int fallback) const {
    // A text that is no int, such as "12.5" or "3000000000", gives the fallback too.
    return has(key) ? parseInt(m_values.at(key)).value_or(fallback) : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    return has(key) ? parseFloat(m_values.at(key)).value_or(fallback) : fallback;
}

void Preferences::setString(const std::string& key, std::string value) {
    std::string& stored = m_values[key];
    m_dirty |= stored != value;
    stored = std::move(value);
}

void Preferences::setInt(const std::string& key, int value) { setString(key, std::to_string(value)); }
// fmt writes the shortest digits that read back as the same float: 0.1f is stored as "0.1".
void Preferences::setFloat(const std::string& key, float value) { setString(key, fmt::format("{}", value)); }

void Preferences::remove(const std::string& key) { m_dirty |= m_values.erase(key) > 0; }

void Preferences::removeAll() {
    m_dirty |= !m_values.empty();
    m_values.clear();
}

void Preferences::save() {
    if (!m_dirty) return;
    Store store;
    for (const auto& [key, value] : m_values) store.entries.push_back({key, value});
    files::createFolder(files::folderOf(m_path));
    files::writeText(m_path, json::stringify(store, json::Style::Indented));
    // Reached only when the write did not throw; after a failure the store stays dirty and the
    // next save() tries again.
    m_dirty = false;
}

}  // namespace vt
