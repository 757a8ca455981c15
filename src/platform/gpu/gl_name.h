/*
 * Pairs an OpenGL name with the function that deletes it, and a move swaps both, so one owner does
 * the deleting and name 0 means there is nothing to delete.
 */
#pragma once

#include <utility>

namespace vt {

/// The move-only owner of one OpenGL object.
class GlName {
public:
    using Deleter = void (*)(unsigned);

    GlName() = default;
    GlName(unsigned name, Deleter deleter) : m_name(name), m_deleter(deleter) {}
    GlName(GlName&& other) noexcept { *this = std::move(other); }
    GlName& operator=(GlName&& other) noexcept {
        std::swap(m_name, other.m_name);
        std::swap(m_deleter, other.m_deleter);
        return *this;
    }
    ~GlName() {
        if (m_name) m_deleter(m_name);
    }

    operator unsigned() const { return m_name; }

private:
    unsigned m_name = 0;
    Deleter m_deleter = nullptr;
};

}  // namespace vt
