/*
 * Fills the registries that connect the names used in scene files with C++ types.
 * RegisterEngineComponents registers the colliders, Rigidbody and Animator itself, then calls
 * RegisterEngineDataComponents and the registration functions of the navigation and render
 * modules. Neither function returns anything; the result is the state left in ComponentRegistry
 * and DataAssetRegistry, which has to be in place before a scene is loaded.
 */
#include "engine/EngineModules.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundDescription.h"
#include "engine/nav/NavRegistration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SlicedFilledImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldUIOccluder.h"

namespace engine {

// One line per engine component that scene files may name. Registering is idempotent, so the
// app and every test may call this.
void RegisterEngineComponents() {
    // The string is the name a scene file uses and the template argument is the type behind it.
    // The class can be renamed freely, but changing the string breaks scene files that already use
    // the old name.
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<Animator>("Animator");
    // The data components have their own function, which can also be called alone. A caller that
    // does so gets the interface, renderer and audio types but no colliders, Rigidbody or Animator
    // from this file.
    RegisterEngineDataComponents();
    // Navigation keeps its own list behind this call, so this file need not name its types.
    RegisterNavigationComponents();
    RegisterRenderComponents();
}

// The engine components that only hold authored state (interface elements, renderers, camera,
// audio source, clip player, particle system) and the material asset. Idempotent.
void RegisterEngineDataComponents() {
    // RectTransform needs a line of its own; only the plain transform is built in.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<SlicedFilledImage>("SlicedFilledImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<RichTextLabel>("RichTextLabel");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    // The horizontal and vertical groups are separate types with separate names, so a file picks
    // the direction by the component it names.
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<WorldUIOccluder>("WorldUIOccluder");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    ComponentRegistry::Register<ClipPlayer>("ClipPlayer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    // Material and SoundDescription are assets, not components, so they go to DataAssetRegistry. A
    // new asset type belongs with these two lines rather than in the component list above.
    DataAssetRegistry::Register<Material>("Material");
    DataAssetRegistry::Register<SoundDescription>("SoundDescription");
}

}  // namespace engine
