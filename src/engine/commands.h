// The command table: every command is a name, a group and an action.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vt {

class CommandTable {
public:
    /// Always: neither debounced nor logged. Debounced: dropped while a command was given less than two frames ago,
    /// unless exempt.
    enum class Group { Always, Debounced };
    enum class Match { Exact, Prefix, PrefixIgnoringCase };
    using Action = std::function<void(const std::string& command)>;

    struct Entry {
        std::string name;
        Group group;
        Match match;
        Action action;
        bool exempt = false;  ///< passes the debounce
    };

    void add(std::string name, Group group, Action action, Match match = Match::Exact, bool exempt = false);
    /// The first entry of the group that matches, in the order they were added; null when none does.
    const Entry* find(Group group, const std::string& command) const;
    bool isExempt(const std::string& command) const;

private:
    std::vector<Entry> m_entries;
};

}  // namespace vt
