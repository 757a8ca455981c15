/*
 * Holds the commands in a vector and finds one by scanning it from the front within a group.
 * Registration order therefore decides which entry wins when an exact name and a prefix both fit.
 * The exemption query is the same scan over the debounced group, false for an unknown name.
 */
#include "engine/commands.h"

#include "platform/core/text.h"

namespace vt {
namespace {

bool matches(const CommandTable::Entry& entry, const std::string& command) {
    switch (entry.match) {
        case CommandTable::Match::Exact: return command == entry.name;
        case CommandTable::Match::Prefix: return command.starts_with(entry.name);
        case CommandTable::Match::PrefixIgnoringCase: return lowerCase(command).starts_with(lowerCase(entry.name));
    }
    return false;
}

}  // namespace

void CommandTable::add(std::string name, Group group, Action action, Match match, bool exempt) {
    m_entries.push_back({std::move(name), group, match, std::move(action), exempt});
}

const CommandTable::Entry* CommandTable::find(Group group, const std::string& command) const {
    for (const Entry& entry : m_entries) {
        // The pointer leads into the vector, so a later add can leave it dangling.
        if (entry.group == group && matches(entry, command)) return &entry;
    }
    return nullptr;
}

bool CommandTable::isExempt(const std::string& command) const {
    const Entry* entry = find(Group::Debounced, command);
    return entry && entry->exempt;
}

}  // namespace vt
