#pragma once

namespace Brightwell::HarborFalcon {

// The sound of a ship part going in after the boat zone's choice. Nobody answers yet, so the
// boat zone is silent; the audio settings' building-upgrade sound is meant to answer it.
class IShipPartSound {
public:
    static constexpr const char* kCollaboratorName = "IShipPartSound";
    virtual ~IShipPartSound() = default;
    virtual void PlayBuildingUpgradeSound() = 0;
};

}  // namespace Brightwell::HarborFalcon
