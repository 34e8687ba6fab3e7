#include "services/meta/MetaRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "services/meta/DataBank.h"
#include "services/meta/DummyRewardedVideoService.h"
#include "services/meta/KSRewardedVideoService.h"
#include "services/meta/RewardedVideoButton.h"

namespace OrielGames::Internal::MetaSystems {

void RegisterMetaSystemsTypes() {
    using engine::DataAssetRegistry;
    DataAssetRegistry::Register<IntScriptableData>("IntScriptableData");
    DataAssetRegistry::Register<BoolScriptableData>("BoolScriptableData");
    DataAssetRegistry::Register<FloatScriptableData>("FloatScriptableData");
    DataAssetRegistry::Register<StringScriptableData>("StringScriptableData");
    DataAssetRegistry::Register<IntScriptableEvent>("IntScriptableEvent");
    DataAssetRegistry::Register<KSRewardedVideoService>("KSRewardedVideoService");
    DataAssetRegistry::Register<DummyRewardedVideoService>("DummyRewardedVideoService");
    engine::ComponentRegistry::Register<RewardedVideoButton>("RewardedVideoButton");
}

}  // namespace OrielGames::Internal::MetaSystems
