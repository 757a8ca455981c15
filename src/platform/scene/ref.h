#pragma once

#include <memory>
#include <stdexcept>

namespace vt {

/// Base of things that a Ref can point to.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    ~Referable() { *m_alive = false; }

private:
    template <class>
    friend class Ref;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// A weak handle to a scene object or component. It tests false once that is destroyed; using it then throws.
/// Raw pointers and references are good until the end of the frame; whatever is kept longer is a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : m_target(target), m_alive(target ? static_cast<const Referable*>(target)->m_alive : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    T* get() const { return m_alive && *m_alive ? m_target : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!get()) throw std::logic_error("use of a missing or destroyed scene object");
        return *m_target;
    }

private:
    T* m_target = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace vt
