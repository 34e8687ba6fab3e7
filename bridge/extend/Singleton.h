#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Kp::Extend {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    // Set-up after construction; false when the object cannot work (it is then dropped).
    virtual bool OnSingletonInit() = 0;
};

// A plain process-wide singleton, built on first use under a lock. A type with a public
// default constructor is set up through OnSingletonInit; one whose constructor is not public
// (and that befriends Singleton<T>) is built without it. T declares
// `static constexpr std::string_view kFullTypeName`.
template <class T>
class Singleton : public ISingleton {
public:
    // Null when the set-up failed (it is tried again on the next call).
    static T* Instance() {
        static const bool registered =
            engine::ProcessState::Register(std::string(T::kFullTypeName).c_str(), &Singleton::DisposeInstance);
        (void)registered;
        std::lock_guard lock(mLock);
        if (!mInstance) mInstance = Create();
        return mInstance.get();
    }
    // Forgets the instance; the next Instance() builds a new one.
    static void DisposeInstance() {
        std::lock_guard lock(mLock);
        mInstance.reset();
    }
    bool OnSingletonInit() override { return true; }

private:
    static std::unique_ptr<T> Create() {
        if constexpr (std::is_default_constructible_v<T>) {
            auto t = std::make_unique<T>();
            if (!t->OnSingletonInit()) return nullptr;
            return t;
        } else {
            engine::Log::Error("Non-Public Constructor() not found! in " + std::string(T::kFullTypeName));
            engine::Log::Info("new Instance()");
            return std::unique_ptr<T>(new T());
        }
    }
    static inline std::unique_ptr<T> mInstance;
    static inline std::mutex mLock;
};

}  // namespace Kp::Extend
