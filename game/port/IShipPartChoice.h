#pragma once

#include <cstdint>
#include <functional>

namespace Brightwell::HarborFalcon {

class IMultiChoiceUpgrade;

// The part choice a paid boat zone hands its stage to. The ship upgrade manager answers.
class IShipPartChoice {
public:
    static constexpr const char* kCollaboratorName = "IShipPartChoice";
    virtual ~IShipPartChoice() = default;
    // Answers with the chosen option's index, at once or later.
    virtual void StartShipPartChoice(IMultiChoiceUpgrade& upgrade,
                                     std::function<void(std::int32_t choice)> onMadeChoice) = 0;
};

}  // namespace Brightwell::HarborFalcon
