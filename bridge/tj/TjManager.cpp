/*
 * Chooses the Android platform at start and turns level, activity and artifact data into JSON text
 * before handing it on.
 */
#include "bridge/tj/TjManager.h"

#include "bridge/tj/TjJson.h"
#include "engine/core/Log.h"

namespace Kp {

void TjManager::init() { CreateInterfaceIfMissing<TjAndroid>(); }

void TjManager::SetTjLevelId(const std::string& levelId) {
    Platform().SetTjParameter(TjJson::TextMember("level_id", levelId));
}

// An unparsable text still goes out, as a quoted string under the same key.
void TjManager::SetTjActivityProgress(const std::string& json) {
    Platform().SetTjParameter(TjJson::JsonMember("activities", json));
}

void TjManager::SetTjArtifact(const StringDictionary& entries) {
    const std::string text = TjJson::FlatObject(entries);
    engine::Log::Info("SetTjArtifact = " + text);
    Platform().SetTjArtifact(text);
}

}  // namespace Kp
