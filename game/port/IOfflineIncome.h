#pragma once

namespace Brightwell::HarborFalcon {

// The offline-income window (UIOfflineIncome answers it once the page registry has set it up).
class IOfflineIncome {
public:
    static constexpr const char* kCollaboratorName = "IOfflineIncome";
    virtual ~IOfflineIncome() = default;
    // At the end of every load: shows the income earned while the game was closed, if any.
    virtual void ShowIfNeeded() = 0;
};

}  // namespace Brightwell::HarborFalcon
