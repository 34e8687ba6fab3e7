#pragma once

#include <cstdint>

namespace Brightwell::HarborFalcon {

class HoverboardRVBehavior;
class MoneyRVBehavior;

// The first hoverboard pickup is given as a tutorial. Answered by the tutorials.
class IHoverboardTutorial {
public:
    static constexpr const char* kCollaboratorName = "IHoverboardTutorial";
    virtual ~IHoverboardTutorial() = default;
    // Whether the registry has the hoverboard tutorial at all.
    virtual bool Exists() = 0;
    virtual bool IsFinished() = 0;
    // The pickup just shown: the tutorial takes it and starts.
    virtual void Start(HoverboardRVBehavior& pickup) = 0;
    // Developer spawn: unfinished again.
    virtual void Reset() = 0;
};

// The first money can a purchase zone suggests is given as a tutorial. Answered by the tutorials.
class IMoneycanTutorial {
public:
    static constexpr const char* kCollaboratorName = "IMoneycanTutorial";
    virtual ~IMoneycanTutorial() = default;
    virtual bool IsFinished() = 0;
    // The can just suggested, worth the money still missing in its zone.
    virtual void Start(MoneyRVBehavior& can, std::int32_t amountLeft) = 0;
};

}  // namespace Brightwell::HarborFalcon
