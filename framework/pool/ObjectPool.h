#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace Brightwell {

// A small pool of plain objects (lists and buffers reused every frame). The pool owns every
// object it ever made; Get hands out a free one or makes one, Release takes it back.
template <class T>
class ObjectPool {
    static_assert(std::is_default_constructible_v<T>, "pooled objects are made with their default constructor");

public:
    using Action = std::function<void(T*)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int countAll() const { return m_CountAll; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return m_CountAll - countInactive(); }

    T* Get() {
        T* element = nullptr;
        if (m_Stack.empty()) {
            m_Owned.push_back(std::make_unique<T>());
            element = m_Owned.back().get();
            ++m_CountAll;
        } else {
            element = m_Stack.top();
            m_Stack.pop();
        }
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    // Releasing the object that was released last is reported but still goes through (the
    // object is then handed out twice; the report is there to find the caller).
    void Release(T* element) {
        if (!element) return;
        if (!m_Stack.empty() && m_Stack.top() == element)
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push(element);
    }

private:
    std::stack<T*> m_Stack;
    std::vector<std::unique_ptr<T>> m_Owned;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int m_CountAll = 0;
};

}  // namespace Brightwell
