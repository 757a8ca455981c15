// The key-value preferences store. Values are kept as texts; numbers ignore the locale.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace vt {

class Preferences {
public:
    /// Reads the store in that file, if there is one. A damaged file is logged and read as empty.
    explicit Preferences(std::string path);

    bool has(const std::string& key) const { return m_values.contains(key); }
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;

    void setString(const std::string& key, std::string value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void remove(const std::string& key);
    void removeAll();

    /// Writes the store if it changed, replacing the file in one step. Throws std::runtime_error.
    void save();

private:
    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
};

}  // namespace vt
