#pragma once

#include <string>

#include "engine/reflect/EnumNames.h"
#include "game/tutorials/TutorialID.h"

namespace Brightwell::HarborFalcon {

class PierBehavior;

// What every scripted tutorial offers the registry and the code that triggers it. The saved
// values (active, finished, progress) are only meaningful once Initialise has bound the
// tutorial's save record; the registry's lookup runs it first.
class ITutorial {
public:
    // The format of every tutorial's save-record name; {0} is the TutorialID member name.
    static constexpr const char* SAVE_IDENTIFIER = "TUTORIAL:{0}";

    virtual ~ITutorial() = default;

    virtual TutorialID GetTutorialID() const = 0;
    virtual bool IsActive() const = 0;       // started at some point (saved)
    virtual bool IsFinished() const = 0;     // done or skipped (saved)
    virtual bool IsInitialised() const = 0;  // the save record is bound (not saved)
    virtual int Progress() const = 0;        // the step to resume at (saved)

    // Binds the save record; at most once per component.
    virtual void Initialise() = 0;
    // Starts, or resumes at Progress().
    virtual void StartTutorial() = 0;
    virtual void FinishTutorial() = 0;

    // "TUTORIAL:FirstDock" and so on.
    static std::string SaveName(TutorialID id) { return "TUTORIAL:" + engine::EnumToString(id); }
};

// A tutorial that a dock starts: the dock hands itself over before the start.
class IPierTutorial {
public:
    virtual ~IPierTutorial() = default;
    virtual void LinkPier(PierBehavior& pier) = 0;
};

}  // namespace Brightwell::HarborFalcon
