#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kits {

// What account deletion means on desktop, where the kit has no account server: the local
// game is wiped. In this order:
//   1. the hooks run (the save system blocks its writes, caches forget their values);
//   2. the stored preferences are emptied and every later preference write is refused;
//   3. the files of the data folder are deleted: "save", "save.bak", "save.tmp",
//      "save.bad-*", "save.foreign-*", "prefs.json" with its ".bak", ".tmp" and ".bad-*",
//      and the extra names registered (the analytics log);
//   4. the application is asked to quit.
// Only the first call does this; later ones in the same run log and do nothing. The next
// start finds an empty data folder, that is a fresh game.
class LocalAccountEraser {
public:
    using Hook = std::function<void()>;

    static int AddBeforeEraseHook(Hook hook);
    static void RemoveBeforeEraseHook(int id);
    // A further file name (exact) of the data folder to delete.
    static void AddFileName(std::string name);

    // False when it had already run in this process.
    static bool Erase();
    static bool HasErased();

    // The files of `folder` that Erase deletes.
    static std::vector<std::filesystem::path> FilesToErase(const std::filesystem::path& folder);

    // Forgets that it ran; hooks and extra names stay (they belong to the objects that
    // registered them).
    static void ResetForTests();
};

}  // namespace kits
