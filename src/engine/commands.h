// The command table: every command is a name, a group and an action.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vt {

class CommandTable {
public:
    /// Always: neither debounced nor logged. Debounced: dropped while the last command is less than 29 frames old,
    /// unless the dispatcher exempts it.
    enum class Group { Always, Debounced };
    enum class Match { Exact, Prefix, PrefixIgnoringCase };
    using Action = std::function<void(const std::string& command)>;

    struct Entry {
        std::string name;
        Group group;
        Match match;
        Action action;
    };

    void add(std::string name, Group group, Action action, Match match = Match::Exact);
    /// The first entry of the group that matches, in the order they were added; null when none does.
    const Entry* find(Group group, const std::string& command) const;

private:
    std::vector<Entry> m_entries;
};

}  // namespace vt
