#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bridge/android/AndroidBridge.h"
#include "engine/audio/AudioListener.h"
#include "engine/bridge/AndroidHost.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "kits/KitTestSupport.h"
#include "kits/android/AndroidKitStandIn.h"

namespace bridge_test {

inline constexpr float kDt = 1.0f / 60;

// A world, the kit stand-in installed as the Android host, and every bridge singleton reset.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        UseKit(kits::AndroidKitConfig::Defaults());
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    // A kit configured from this JSON, as a file would configure it.
    void UseKitJson(const std::string& json) {
        UseKit(kits::AndroidKitConfig::FromFile(kits_test::WriteFile(kits_test::TestFolder() / "kit.json", json)));
    }
    void UseKit(kits::AndroidKitConfig config) {
        kit = std::make_shared<kits::AndroidKitStandIn>(std::move(config));
        engine::AndroidHost::Install(kit);
        Kp::AndroidBridge::DisposeInstance();  // the host bridge binds the new kit at its next call
    }

    engine::World world;
    std::shared_ptr<kits::AndroidKitStandIn> kit;
};

// The same, with the stored preferences in the test's own folder.
class PrefsBridgeTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        engine::Prefs::ResetForTests(kits_test::TestFolder());
    }
    void TearDown() override {
        BridgeTest::TearDown();
        engine::Prefs::ResetForTests({});
    }
};

}  // namespace bridge_test
