#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data folder. Two games writing one folder would race on the same temporary
// file and each would silently drop the other's progress, so the game takes an advisory lock
// on a file in the folder for as long as it runs; the system lets go of it when the process
// ends, however it ends, so a crash never leaves the folder locked.
//
// Taking the lock also writes the file (the process id, for the message a second game gives),
// which is how a folder the game cannot write is found at start rather than at the first save.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "game.lock";

    enum class Result {
        Taken,       // this process holds the folder now
        InUse,       // another game holds it
        Unwritable,  // the lock file cannot be created, locked or written
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder, which must exist. Anything but Taken fills `error` with one line that
    // names the folder and the reason. Taking a folder already held by this object is Taken.
    Result Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
    bool Held() const { return fd_ >= 0; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Lets go of the folder (the file stays: removing it would let a second game lock a new
    // file while a third still holds the old one).
    void Release();

private:
    int fd_ = -1;
    std::filesystem::path folder_;
};

}  // namespace engine
