#pragma once

#include <functional>

namespace Kp {

// The game side of account deletion ("closeAccount"). Before the kit is asked to delete the
// account, everything that could write the player's data again is stopped: the hooks run
// (the save system registers one that blocks every later save of this run; the bridge's
// preference cache one that forgets its values) and the stored preferences refuse writes.
// Only the first request does this and calls the kit; later ones in the same run do nothing.
// On desktop the kit stand-in then deletes the files and quits (kits/LocalAccountEraser).
class AccountDeletion {
public:
    using Hook = std::function<void()>;

    static int OnDeleteRequested(Hook hook);
    static void RemoveHook(int id);

    // True when this call began the deletion (the caller then asks the kit).
    static bool Begin();
    static bool Requested();

    static void ResetForTests();
};

}  // namespace Kp
