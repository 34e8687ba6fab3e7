#pragma once

// A test's fake answering one of the game's narrow interfaces for as long as the test holds it.
#include "framework/core/Collaborator.h"

namespace test_support {

// Registers `fake` as the answer to I until destroyed (or Stop). Declare it after the fake, so
// the registration ends before the fake goes.
template <class I>
class Answering {
public:
    Answering() = default;
    explicit Answering(I& fake) { Answer(fake); }
    ~Answering() { Stop(); }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

    void Answer(I& fake) {
        Stop();
        fake_ = &fake;
        Brightwell::Collaborator<I>::Register(fake_);
    }
    void Stop() {
        if (fake_) Brightwell::Collaborator<I>::Unregister(fake_);
        fake_ = nullptr;
    }

private:
    I* fake_ = nullptr;
};

}  // namespace test_support
