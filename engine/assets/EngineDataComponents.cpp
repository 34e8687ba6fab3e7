/*
 * Ties the names used in data files to the C++ types behind them, for components that
 * RegisterEngineComponents does not list itself. Components go to ComponentRegistry and assets to
 * DataAssetRegistry, and both must be filled before a scene or template that names these types is
 * built.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundDescription.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"

namespace engine {

// The engine components that only hold authored state (interface elements, renderers, camera,
// audio source, clip player, particle system) and the material asset. Idempotent.
void RegisterEngineDataComponents() {
    // The string is what a component's "type" in a scene file is compared with, so changing one
    // makes existing files fail with an unknown component type.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<RichTextLabel>("RichTextLabel");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<ClipPlayer>("ClipPlayer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    // Materials are assets and not parts of an object, so they go into the other registry and
    // cannot be listed under an object's "components".
    DataAssetRegistry::Register<Material>("Material");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    DataAssetRegistry::Register<SoundDescription>("SoundDescription");
}

}  // namespace engine
