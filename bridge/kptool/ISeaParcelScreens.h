#pragma once

namespace engine {
class GameObject;
}

namespace KPTOOL {

// What the automatic sea-parcel offer needs of the game's screens, which live above the
// bridge: the game installs it.
class ISeaParcelScreens {
public:
    static constexpr const char* kCollaboratorName = "ISeaParcelScreens";
    virtual ~ISeaParcelScreens() = default;

    // The reward window page of the registered pages; null while no page is registered.
    virtual engine::GameObject* RewardWindow() = 0;
    // The live main game screen; null while it is inactive or not loaded.
    virtual engine::GameObject* GameScreen() = 0;
    // Whether the skin store page is open (a live one exists).
    virtual bool StoreOpen() = 0;
    // The game screen's sea-parcel button: hides the seagull button and opens the reward
    // window with the sea parcel.
    virtual void OpenSeaParcel(engine::GameObject* gameScreen) = 0;
};

}  // namespace KPTOOL
