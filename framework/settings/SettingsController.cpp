/*
 * Keeps the quality tier in a save record and applies it to the engine's quality level and the
 * outline materials. Start fetches the record, lets the device figures choose when the stored tier
 * is unusable, and applies the result. Later changes go through SetLevel, which also marks the
 * save as needed, followed by ApplySettings. The record lives at file scope, so it outlasts the
 * component and the static calls work without one; while there is no record, Level gives None and
 * SetLevel does nothing.
 */
#include "framework/settings/SettingsController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"

namespace Brightwell {

namespace {

engine::Ref<SettingsController> instance;
std::shared_ptr<SettingsSave> save;
SettingsLevel savedLevel = SettingsLevel::None;  // the tier to return to after fishing

}  // namespace

SettingsController* SettingsController::Instance() { return instance.Get(); }

SettingsLevel SettingsController::Level() {
    // The stored integer is cast unchecked, so it may match no tier; Start deals with that.
    return save ? static_cast<SettingsLevel>(save->settingsLevel) : SettingsLevel::None;
}

void SettingsController::SetLevel(SettingsLevel level) {
    if (!save) return;
    save->settingsLevel = static_cast<std::int32_t>(level);
    SaveController::MarkAsSaveIsRequired();
}

void SettingsController::Awake() { instance = this; }

void SettingsController::Start() {
    try {
        save = SaveController::GetSaveObject<SettingsSave>(SettingsSave::SAVE_NAME);
    } catch (const SaveObjectTypeError& e) {
        engine::Log::Error(e.what());
    }
    // This substitute is never handed to SaveController, so its tier is not saved.
    if (!save) save = std::make_shared<SettingsSave>();  // this run still has a tier
    // First start, or the game was left while fishing: the device decides.
    const SettingsLevel level = Level();
    // The two range tests catch stored integers outside the enum.
    if (level == SettingsLevel::None || level == SettingsLevel::Fishing || level < SettingsLevel::None ||
        level > SettingsLevel::Fishing)
        SetLevel(CalculateDefaultSettingsTier());
    ApplySettings();
}

void SettingsController::OnDestroy() {
    // If another controller has already woken, instance points to that one and must stay.
    if (instance.Get() == this) instance = nullptr;
}

SettingsLevel SettingsController::CalculateDefaultSettingsTier(const engine::DeviceFigures& d) {
    // The weakest figure decides: 4096 MB gives Low however fast the processor is. With 8192 MB, 8
    // processors and 2100 MHz this test passes, but the next one gives Middle because 2100 is
    // below 2200.
    if (d.memoryMb <= 4096 || d.processorCount < 5 || d.frequencyMhz < 2000) return SettingsLevel::Low;
    if (d.memoryMb < 6001 || d.processorCount < 6 || d.frequencyMhz < 2200) return SettingsLevel::Middle;
    return SettingsLevel::High;
}

SettingsLevel SettingsController::CalculateDefaultSettingsTier() {
    return CalculateDefaultSettingsTier(engine::SystemInfo::Read());
}

void SettingsController::ApplySettings() {
    // The enum's number is used as the engine's quality level and is also what the save stores, so
    // renumbering the tiers changes both.
    const int tier = static_cast<int>(Level());
    if (engine::QualitySettings::GetQualityLevel() != tier) engine::QualitySettings::SetQualityLevel(tier, true);

    for (const SettingsPreset& preset : settingsPresets) {
        if (preset.settingsLevel != Level()) continue;
        // Materials are touched only when the flag differs, so isOutlineEnabled has to match their
        // present state. Switching off sets the width to 0; switching on restores each material's
        // own outlineWidth.
        if (preset.isOutlineEnabled != isOutlineEnabled) {
            for (OutlineMaterial& outline : outlineMaterials)
                if (engine::Material* m = outline.material.Get())
                    m->SetFloat(engine::Material::OutlineWidthId(),
                                preset.isOutlineEnabled ? outline.outlineWidth : 0.0f);
            isOutlineEnabled = preset.isOutlineEnabled;
        }
        return;  // the first matching preset only; a tier without one keeps the outlines as they are
    }
}

// At the limit nothing changes and the result is false. Otherwise by is added to the enum's
// number, which relies on neighbouring tiers differing by one.
bool SettingsController::Step(int by, SettingsLevel limit) {
    if (Level() == limit) return false;
    SetLevel(static_cast<SettingsLevel>(static_cast<int>(Level()) + by));
    ApplySettings();
    return true;
}

bool SettingsController::LowerSettings() { return Step(-1, SettingsLevel::Low); }
bool SettingsController::RaiseSettings() { return Step(+1, SettingsLevel::High); }

void SettingsController::StartFishing() {
    // Must be read before SetLevel overwrites it. It is held in memory only, which is why Start
    // replaces a stored Fishing tier.
    savedLevel = Level();
    SetLevel(SettingsLevel::Fishing);
    if (SettingsController* c = Instance()) c->ApplySettings();
}

void SettingsController::StopFishing() {
    SetLevel(savedLevel);
    // Without a controller the tier is still recorded, and the next Start applies it.
    if (SettingsController* c = Instance()) c->ApplySettings();
}

void SettingsController::Info() {
    const engine::DeviceFigures d = engine::SystemInfo::Read();
    engine::Log::Info(fmt::format("RAM: {}Mb", d.memoryMb));
    // No separate graphics memory is known on these devices: the same shared figure.
    engine::Log::Info(fmt::format("GRAM: {}Mb", d.memoryMb));
    engine::Log::Info(fmt::format("CPU Core Count: {}", d.processorCount));
    engine::Log::Info(fmt::format("CPU Frequency: {}Hz", d.frequencyMhz));
    engine::Log::Info(fmt::format("OS: {}", engine::SystemInfo::OperatingSystem()));
    engine::Log::Info(fmt::format("Battery: {}%", engine::SystemInfo::BatteryLevel()));
}

void SettingsController::ResetState() {
    instance = nullptr;
    // Releases only this reference to the record; Level gives None until Start fetches one again.
    save.reset();
    savedLevel = SettingsLevel::None;
}

// Has to run before a save is loaded, since Decode rejects a file with an unregistered tag.
// SAVE_NAME is both the type's name here and the key Start asks for.
void RegisterSettingsTypes() {
    engine::ComponentRegistry::Register<SettingsController>("SettingsController");
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<SettingsSave>(SettingsSave::SAVE_NAME, engine::FourCC("STNG"));
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register("SettingsController", &SettingsController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
