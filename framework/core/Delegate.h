#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brightwell {

// A callback holder that may carry several subscribers, called in the order they were added.
// The subscriber list is immutable and shared: adding or removing makes a new list, so a call
// in progress keeps the list it started with (a subscriber may unsubscribe itself or others
// while being called), and copying a holder is cheap. Main thread only.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    // Identifies one subscription for Remove; 0 is never handed out.
    using Handle = uint64_t;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    // One subscriber, so that a lambda can be passed wherever the callback type is expected.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& f) { Add(Function(std::forward<F>(f))); }

    // Appends a subscriber; an empty function is ignored (and gives 0).
    Handle Add(Function f) {
        if (!f) return 0;
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        const Handle id = NextHandle();
        next->push_back(Entry{id, std::move(f)});
        list_ = std::move(next);
        return id;
    }
    // False when the handle is not subscribed (any more).
    bool Remove(Handle id) {
        if (!list_ || id == 0) return false;
        for (size_t i = 0; i < list_->size(); ++i) {
            if ((*list_)[i].id != id) continue;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = next->empty() ? nullptr : std::move(next);
            return true;
        }
        return false;
    }
    void Clear() { list_ = nullptr; }

    Delegate& operator+=(Function f) {
        Add(std::move(f));
        return *this;
    }
    Delegate& operator-=(Handle id) {
        Remove(id);
        return *this;
    }

    size_t Count() const { return list_ ? list_->size() : 0; }
    explicit operator bool() const { return Count() > 0; }
    bool operator==(std::nullptr_t) const { return Count() == 0; }

    // Calls every subscriber in order; the result is the last one's, or a default value when
    // there is no subscriber.
    R operator()(Args... args) const { return Invoke(args...); }
    R Invoke(Args... args) const {
        const std::shared_ptr<const List> list = list_;  // keeps this call's list alive
        if constexpr (std::is_void_v<R>) {
            if (!list) return;
            for (const Entry& e : *list) e.fn(args...);
        } else {
            R result{};
            if (!list) return result;
            for (const Entry& e : *list) result = e.fn(args...);
            return result;
        }
    }

private:
    struct Entry {
        Handle id;
        Function fn;
    };
    using List = std::vector<Entry>;

    static Handle NextHandle() {
        static Handle next = 0;
        return ++next;
    }

    std::shared_ptr<const List> list_;
};

}  // namespace Brightwell
