/*
 * Shows a can's amount on its screen panel and, once a reward is watched, hands the grant to the
 * can, which does the paying.
 */
#include "game/hud/MoneyRVPanelUI.h"

#include "framework/currencies/CurrenciesHelper.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

void MoneyRVPanelUI::Open(ObjectRV* offer) {
    PanelRV::Open(offer);
    if (auto* can = dynamic_cast<MoneyRVBehavior*>(offer))
        if (engine::Text* t = moneyRewardText.Get()) t->SetText(CurrenciesHelper::Format(can->Amount()));
}

void MoneyRVPanelUI::OnRewardWatched(bool reward) {
    Close();
    if (!reward) return;
    // The tutorial's offer is left out of the count.
    if (!IsTutorOffer()) AnalyticsController::TrackEvent(eventName, 1);
    if (auto* can = dynamic_cast<MoneyRVBehavior*>(objectRv.Get())) can->OnRewardGranted();
}

}  // namespace Brightwell::HarborFalcon
