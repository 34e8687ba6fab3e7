#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/storage/AtomicFile.h"
#include "framework/save/GlobalSave.h"
#include "framework/save/ISaveObject.h"
#include "framework/save/SaveDateTime.h"
#include "framework/save/StringHash.h"

namespace Brightwell {

// A record looked up under a name that holds a record of another type.
class SaveObjectTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class SerializeType { Binary = 0, Xml = 1 };

// The only owner of the global save: loads the file once, hands out records by name, and
// writes the whole file every 30 s of game time when marked dirty, and at once on ForceSave
// (the application losing focus).
//
// Files in the data folder: "save"; "save.bak", the previous good file, kept by every write;
// "save.bad-<n>" and "save.foreign-<n>", files that could not be read or came from another
// build, set aside at load so nothing is lost silently (never overwritten).
//
// A "save" that is damaged or missing beside a good "save.bak" is restored from the backup,
// and the backup is written back as "save" at once, before the game goes on.
class SaveController {
public:
    static constexpr const char* kSaveFileName = "save";
    static constexpr float kSaveDelay = 30.0f;
    static constexpr SerializeType kSerializeType = SerializeType::Binary;

    // Loads the file (or starts an empty save when startClear), then starts one more autosave
    // routine on the tween runner; a second call does not load again.
    static void Initialise(float startTime, bool startClear);

    // The record of type T under the name, created empty and registered on first use. Null
    // (with an error logged) before Initialise, or when the registered record is null; throws
    // SaveObjectTypeError when the name holds a record of another type.
    template <class T>
        requires std::derived_from<T, ISaveObject> && std::default_initializable<T>
    static std::shared_ptr<T> GetSaveObject(std::string_view uniqueName) {
        return GetSaveObject<T>(GetLegacyHash(uniqueName));
    }
    template <class T>
        requires std::derived_from<T, ISaveObject> && std::default_initializable<T>
    static std::shared_ptr<T> GetSaveObject(std::int32_t hash) {
        GlobalSave* save = LoadedSave();
        if (!save) return nullptr;
        if (SavedDataContainer* c = save->FindContainer(hash)) {
            if (!c->saveObject) return nullptr;
            std::shared_ptr<T> record = std::dynamic_pointer_cast<T>(c->saveObject);
            if (!record) ThrowTypeError(hash, *c->saveObject, typeid(T));
            return record;
        }
        auto record = std::make_shared<T>();
        save->AddContainer(hash, record);
        return record;
    }

    static void MarkAsSaveIsRequired();
    // Writes when dirty. False (dirty flag kept) when the write failed; nothing throws. Each
    // kind of failure (a full disk, a folder gone read-only) is logged once until a write goes
    // through again, and the file on disk stays as it was.
    static bool Save();
    // Writes regardless of the dirty flag.
    static bool ForceSave();
    // The progress and the stored preferences written and on the device when it returns, queued
    // writes included: for the moments after which the process may end without a word (an exit
    // dialog, the game going to the background).
    static void SaveAllNow();

    // From now on in this run every write is refused with a log (Save and ForceSave give
    // false): account deletion calls it before the files go, so the exit path cannot write
    // the deleted game back. Reset lifts it, as a new run does.
    static void BlockWrites();
    static bool WritesBlocked();

    static void UpdateTime(float time);
    static float GameTime();
    static SaveDateTime LastExitTime();
    static int LevelId();
    static void SetLevelId(int levelId);

    // Two lines per registered record, in registry order: "Hash: <key>", "Save Object: <text>".
    static void Info();
    static void DevAllowRV();
    static void DevDisableRV();

    // The current build identifier, owned by the game controller, which sets it before
    // Initialise; a file written by another build is not loaded.
    static void SetBuildId(std::string buildId);
    static const std::string& BuildId();

    static bool IsSaveLoaded();
    static bool IsSaveRequired();
    // The loaded save (null before Initialise), for tools and tests.
    static GlobalSave* Global();
    // Where the save file is (empty before the first Initialise).
    static const std::filesystem::path& SavePath();

    // How files are written: sync (default on) and a fault injector for tests. The backup is
    // the controller's own choice, so keepBackup is ignored.
    static void SetWriteOptions(engine::AtomicWriteOptions options);
    // Called at the moments a crash costs most, for the tests that kill the game right there:
    // "restored" (a backup was read and is about to be written back as the save). The write
    // steps themselves are seen through the write options' fault injector. Kept by Reset.
    static void SetMomentHook(std::function<void(std::string_view moment)> hook);

    // Back to the state before the first Initialise (the build id and write options stay).
    // Stops the autosave routines it started. For tests and tools.
    static void Reset();

private:
    static GlobalSave* LoadedSave();
    [[noreturn]] static void ThrowTypeError(std::int32_t hash, const ISaveObject& found, const std::type_info& wanted);
    static engine::Routine AutoSave();
};

}  // namespace Brightwell
