#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace Brightwell::HarborFalcon {

// Money picked up from a floor stack that has not reached the counter yet (the counter takes
// it half a second later, or when the screen's icon flight lands). The stack's own record is
// zeroed at the pick-up, so the amount is kept in a saved record of its own until it is
// credited: a save written in between holds it, and a level torn down in between credits it at
// once. Whatever is in the record but belongs to no ticket of this run (the game was closed in
// between) is credited by SettleLeftover.
class MoneyStackCredit {
public:
    static constexpr std::string_view SAVE_NAME = "moneyStack:pendingCredit";

    struct Ticket {
        std::int32_t amount = 0;
        bool settled = false;
    };

    // Moves the amount into the pending record; settle the ticket to credit it.
    static std::shared_ptr<Ticket> Open(std::int32_t amount);
    // Adds the ticket's money to the counter (redrawn) and takes it out of the pending record.
    // Nothing for a settled ticket. False, leaving the ticket open, when there is no money
    // currency to credit.
    static bool Settle(const std::shared_ptr<Ticket>& ticket);
    // The owner goes without being able to settle: the money stays in the record for
    // SettleLeftover (this run, or the next one after a save).
    static void Abandon(const std::shared_ptr<Ticket>& ticket);
    // Credits what the record holds beyond this run's open tickets.
    static void SettleLeftover();

    // The saved pending amount (0 without a save).
    static std::int32_t Pending();
    // The amount of this run's open tickets.
    static std::int64_t InFlight();

    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
