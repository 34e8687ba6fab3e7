#pragma once

#include <string>
#include <vector>

namespace Brightwell {

// Questions and commands that exactly one part of the game answers go through a narrow
// interface that the answering part registers here, so a lower layer can ask without knowing
// who answers. Asking one that nobody registered gives a single warning naming it (the first
// time), never a silent default.
//
// An interface names itself: `static constexpr const char* kCollaboratorName = "...";`.
// Main thread only.
class Collaborators {
public:
    // Every interface asked for with Get since the last ClearAsked while none was registered,
    // in the order first asked.
    static std::vector<std::string> MissingAsked();
    // Every interface registered now, by name.
    static std::vector<std::string> Registered();
    static void ClearAsked();

    // Used by Collaborator<I>.
    static void NoteRegistered(const char* name, bool registered);
    static void NoteMissing(const char* name);
};

template <class I>
class Collaborator {
public:
    // Replaces whatever answered before. The answering object outlives its registration or
    // calls Unregister before it goes.
    static void Register(I* provider) {
        Slot() = provider;
        Collaborators::NoteRegistered(I::kCollaboratorName, provider != nullptr);
    }
    // Only when `provider` is the one registered (a newer one stays).
    static void Unregister(const I* provider) {
        if (Slot() != provider) return;
        Slot() = nullptr;
        Collaborators::NoteRegistered(I::kCollaboratorName, false);
    }
    // The registered one, or null with a warning the first time nobody answers.
    static I* Get() {
        I* provider = Slot();
        if (!provider) Collaborators::NoteMissing(I::kCollaboratorName);
        return provider;
    }
    // The registered one or null, without a warning: for callers to whom a missing answer is
    // an expected case.
    static I* Find() { return Slot(); }

private:
    static I*& Slot() {
        static I* provider = nullptr;
        return provider;
    }
};

}  // namespace Brightwell
