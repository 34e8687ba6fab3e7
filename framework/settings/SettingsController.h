#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Material.h"
#include "framework/save/ISaveObject.h"

namespace Brightwell {

// The graphics tiers; the numbers are also the engine's quality levels they select. Fishing is
// the mini-game's lighter tier and never a player's choice.
enum class SettingsLevel : std::int32_t { None = -1, Low = 0, Middle = 1, High = 2, Fishing = 3 };

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::SettingsLevel, {Brightwell::SettingsLevel::None, "None"},
                  {Brightwell::SettingsLevel::Low, "Low"}, {Brightwell::SettingsLevel::Middle, "Middle"},
                  {Brightwell::SettingsLevel::High, "High"}, {Brightwell::SettingsLevel::Fishing, "Fishing"})

namespace Brightwell {

// The "Settings" save record. Only the tier is read; the two switches are kept for files that
// carry them (sound and vibration live in the stored preferences).
class SettingsSave final : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "Settings";

    std::int32_t settingsLevel = static_cast<std::int32_t>(SettingsLevel::None);
    bool vibration = false;
    bool sound = false;

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("settingsLevel", settingsLevel);
        v("vibration", vibration);
        v("sound", sound);
    }
};

// Chooses the graphics tier on first start from the device's figures, applies it (the engine's
// quality level and the outline width of the outlined materials), and moves it one step at a
// time for the settings page. One per game scene.
class SettingsController final : public engine::Component {
public:
    struct SettingsPreset {
        SettingsLevel settingsLevel = SettingsLevel::Low;
        bool isOutlineEnabled = true;
        std::int32_t refreshRate = -1;

        template <class V>
        void Fields(V& v) {
            v("settingsLevel", settingsLevel);
            v("isOutlineEnabled", isOutlineEnabled);
            v("refreshRate", refreshRate);
        }
    };
    struct OutlineMaterial {
        engine::AssetRef<engine::Material> material;
        float outlineWidth = 0.0f;  // the width while outlines are on

        template <class V>
        void Fields(V& v) {
            v("material", material);
            v("outlineWidth", outlineWidth);
        }
    };

    // Authored.
    std::vector<SettingsPreset> settingsPresets;
    std::vector<OutlineMaterial> outlineMaterials;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static SettingsController* Instance();

    // The tier in the save record (None before a controller started).
    static SettingsLevel Level();
    static void SetLevel(SettingsLevel level);

    // One tier down or up and applied; false, with nothing changed, at Low or at High. The
    // record is written with the next save.
    bool LowerSettings();
    bool RaiseSettings();

    // The fishing mini-game's pair: its tier while it runs, then the one before it.
    static void StartFishing();
    static void StopFishing();

    // The default tier: Low with 4096 MB or less, under 5 cores or under 2000 MHz; else Middle
    // under 6001 MB, under 6 cores or under 2200 MHz; else High.
    static SettingsLevel CalculateDefaultSettingsTier(const engine::DeviceFigures& device);
    static SettingsLevel CalculateDefaultSettingsTier();

    // Sets the engine's quality level and, where the tier's preset says otherwise than now,
    // the outline widths.
    void ApplySettings();
    bool IsOutlineEnabled() const { return isOutlineEnabled; }

    // The device's figures, one line each, in the log.
    static void Info();

    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("settingsPresets", settingsPresets);
        v("outlineMaterials", outlineMaterials);
    }

private:
    bool Step(int by, SettingsLevel limit);

    bool isOutlineEnabled = true;  // what the authored materials start with
};

void RegisterSettingsTypes();

}  // namespace Brightwell
