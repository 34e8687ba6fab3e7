#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/tween/Tween.h"

namespace tween_test {

// A case that writes what the runner does with it.
class Probe final : public Brightwell::TweenCase {
public:
    Probe(std::vector<std::string>* log, float seconds) : log_(log) { duration = seconds; }
    bool valid = true;
    bool Validate() override { return valid; }
    void Invoke(float dt) override { log_->push_back(fmt::format("invoke {} {}", state, dt)); }
    void DefaultComplete() override { log_->push_back("final"); }

private:
    std::vector<std::string>* log_;
};

// A world with the runner created first, as the boot scene does, sized like the init module's
// defaults. The runner's state is static, so it is reset around every test.
struct TweenFixture : ::testing::Test {
    TweenFixture() {
        Brightwell::Tween::ResetState();
        runner = world.CreateGameObject("Initialiser")->AddComponent<Brightwell::Tween>();
        runner->Init(300, 30, 0, false);
    }
    ~TweenFixture() override { Brightwell::Tween::ResetState(); }

    std::shared_ptr<Probe> StartProbe(float seconds, Brightwell::TweenType type = Brightwell::TweenType::Update) {
        auto p = std::make_shared<Probe>(&log, seconds);
        p->tweenType = type;
        p->StartTween();
        p->OnComplete([this] { log.push_back("done"); });
        return p;
    }

    engine::World world;
    Brightwell::Tween* runner = nullptr;
    std::vector<std::string> log;
};

}  // namespace tween_test
