#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Shared liveness flag of a scene object. References hold the token, not the object, so a
// reference to a destroyed object reads as null instead of dangling. Main thread only, so the
// count is plain.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;
    void AddRef() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t InstanceId() const { return instanceId_; }
    // Destroy() was called; the object goes away at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    LifeToken* Token() const { return token_; }

protected:
    std::string name_;

private:
    friend class World;
    LifeToken* token_;
    uint64_t instanceId_;
    bool destroyPending_ = false;
};

// A reference to a scene object that compares equal to null once the target is destroyed.
// Keep these, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) {
        if (token_) token_->AddRef();
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) {
        o.ptr_ = nullptr;
        o.token_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.Get());
    }
    ~Ref() {
        if (token_) token_->Release();
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            if (o.token_) o.token_->AddRef();
            if (token_) token_->Release();
            ptr_ = o.ptr_;
            token_ = o.token_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            if (token_) token_->Release();
            ptr_ = o.ptr_;
            token_ = o.token_;
            o.ptr_ = nullptr;
            o.token_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }

    void Reset(T* p) {
        LifeToken* t = p ? static_cast<const Object*>(p)->Token() : nullptr;
        if (t) t->AddRef();
        if (token_) token_->Release();
        ptr_ = p;
        token_ = t;
    }

private:
    T* ptr_ = nullptr;
    LifeToken* token_ = nullptr;
};

}  // namespace engine
