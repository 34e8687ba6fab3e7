#include "services/stats/SessionStats.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"

namespace Brightwell::HarborFalcon {

namespace {
struct State {
    std::shared_ptr<SessionSave> save;
    float earlierRuns = 0.0f;  // the record's total as this run found it
    float thisSession = 0.0f;
    bool sessionTimeApplied = false;
};
State g;
}  // namespace

void SessionSave::Flush() {
    // From the earlier runs' total, not from the record: a second write before the next frame
    // would otherwise add this run's time again.
    if (g.save.get() == this) {
        totalPlaytime = SessionStats::TotalPlaytime();
        SessionStats::OnSessionTimeApplied();
    }
}

void SessionStats::RegisterTypes() {
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<SessionSave>(SessionSave::SAVE_UNIQUE_IDENTIFIER, engine::FourCC("SESS"));
}

void SessionStats::Init() {
    engine::Log::Info("[Session Stats]: Initialised");
    if (g.save) return;  // one count per run, however many game scenes it loads
    try {
        g.save = SaveController::GetSaveObject<SessionSave>(SessionSave::SAVE_UNIQUE_IDENTIFIER);
    } catch (const SaveObjectTypeError& e) {
        engine::Log::Error(e.what());
    }
    if (!g.save) g.save = std::make_shared<SessionSave>();  // counted, though not kept
    g.earlierRuns = g.save->totalPlaytime;
    g.thisSession = 0.0f;
    g.sessionTimeApplied = false;
    ++g.save->sessionNumber;
    SaveController::MarkAsSaveIsRequired();
    engine::Log::InfoF("[Session Stats]: Session {}", g.save->sessionNumber);
}

bool SessionStats::IsInitialised() { return g.save != nullptr; }
std::int32_t SessionStats::SessionNumber() { return g.save ? g.save->sessionNumber : 0; }
float SessionStats::ThisSessionPlaytime() { return g.thisSession; }
void SessionStats::SetThisSessionPlaytime(float seconds) { g.thisSession = seconds; }
float SessionStats::TotalPlaytime() { return g.earlierRuns + g.thisSession; }

void SessionStats::UpdateSessionTime(float seconds) {
    // Between writes the record holds the earlier runs only.
    if (g.sessionTimeApplied && g.save) {
        g.save->totalPlaytime = g.earlierRuns;
        g.sessionTimeApplied = false;
    }
    g.thisSession = seconds;
}

void SessionStats::OnSessionTimeApplied() { g.sessionTimeApplied = true; }

std::shared_ptr<SessionSave> SessionStats::Save() { return g.save; }

void SessionStats::ResetState() { g = State{}; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("SessionStats", &SessionStats::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
