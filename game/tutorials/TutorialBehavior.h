#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "framework/save/SaveController.h"
#include "game/progression/TutorialBaseSave.h"
#include "game/tutorials/ITutorial.h"
#include "game/tutorials/TutorialID.h"

namespace Brightwell::HarborFalcon {

// The common shape of a scripted tutorial: an authored identifier, a saved record named after
// it, and a place in the registry while the component is enabled. A concrete tutorial runs
// its steps from OnTutorialStarted(step) and moves the saved step on with SetProgress, so a
// restarted game resumes where it stopped.
class TutorialBehavior : public engine::Component, public ITutorial {
public:
    // Authored.
    TutorialID tutorialId = TutorialID::None;

    template <class V>
    void Fields(V& v) {
        v("tutorialId", tutorialId);
    }

    void OnEnable() override;
    void OnDisable() override;

    // ITutorial.
    TutorialID GetTutorialID() const override { return tutorialId; }
    bool IsActive() const override { return saveData && saveData->isActive; }
    bool IsFinished() const override { return saveData && saveData->isFinished; }
    bool IsInitialised() const override { return isInitialised; }
    int Progress() const override { return saveData ? saveData->progress : 0; }
    // Binds "TUTORIAL:<member>", made with the defaults when the save has none.
    void Initialise() override;
    // Marks the tutorial started, then runs it from the saved step.
    void StartTutorial() override;
    // Marks it finished for good; one started in this run is told so it can tidy up.
    void FinishTutorial() override;

    // The step to resume at from now on (saved with the next write).
    void SetProgress(int step);
    // The bound record; null before Initialise.
    TutorialBaseSave* SaveData() const { return saveData.get(); }

protected:
    virtual void OnTutorialStarted(int step) { (void)step; }
    virtual void OnTutorialFinished() {}
    // The record Initialise binds; a tutorial that saves more overrides it with BindRecord of
    // its own record type.
    virtual std::shared_ptr<TutorialBaseSave> BindSaveData() { return BindRecord<TutorialBaseSave>(); }
    // "TUTORIAL:<member>" as a T, made with the defaults when the save has none. Without a
    // usable record (another type under that name, or no save) the tutorial still runs this
    // session on a fresh one; it just is not kept.
    template <class T>
    std::shared_ptr<T> BindRecord() const {
        const std::string name = SaveName(tutorialId);
        std::shared_ptr<T> record;
        try {
            record = SaveController::GetSaveObject<T>(name);
        } catch (const std::exception& e) {
            engine::Log::ErrorF("[Tutorial]: The save record {} holds another type: {}", name, e.what());
        }
        return record ? record : std::make_shared<T>();
    }

private:
    bool isInitialised = false;
    bool isRunning = false;  // started in this run and not finished since
    std::shared_ptr<TutorialBaseSave> saveData;
};

}  // namespace Brightwell::HarborFalcon
