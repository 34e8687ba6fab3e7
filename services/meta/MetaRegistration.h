#pragma once

namespace OrielGames::Internal::MetaSystems {

// The meta systems' data assets (data-bank values and events, the rewarded-video services) and
// components, for the files that name them. Calling it again is harmless.
void RegisterMetaSystemsTypes();

}  // namespace OrielGames::Internal::MetaSystems
