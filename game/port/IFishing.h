#pragma once

namespace engine {
class GameObject;
}

namespace Brightwell::HarborFalcon {

// The port's fishing spot. Nobody answers yet: fishing is not built.
class IFishing {
public:
    static constexpr const char* kCollaboratorName = "IFishing";
    virtual ~IFishing() = default;
    // When the port is set up, with the port's `fishingController` object.
    virtual void Initialise(engine::GameObject& fishingController) = 0;
    // The game screen's fishing button: the camera shows the fishing customer.
    virtual void FocusCustomer() = 0;
};

}  // namespace Brightwell::HarborFalcon
