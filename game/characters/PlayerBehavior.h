#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/Callbacks.h"
#include "framework/core/Event.h"
#include "game/characters/HoverboardBehavior.h"
#include "game/characters/HoverboardSettings.h"
#include "game/characters/PlayerGraphics.h"
#include "game/characters/PlayerStorageAudioHandler.h"
#include "game/characters/WaterStreamBehavior.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/ResourceType.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/navigation/INavMeshAgent.h"
#include "game/progression/UpgradeType.h"

namespace engine {
class AudioSource;
}

namespace Brightwell {
class AudioCaseCustom;
class CameraController;
class FloatingJoystick;
class TweenCase;
class VirtualCameraCase;
}  // namespace Brightwell

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class BuyingPoint;
class ResourceBehavior;

// The character the user steers. One instance in the game scene; everything else reaches it
// through the statics. Each frame it runs by the floating joystick, pays money into the
// buying points it stands still in and slides the main camera back as it walks west. It owns
// the carried stack that the transfer zones load and unload, whose height follows the capacity
// upgrade (plus the skin's boost), and its top speed follows the move-speed upgrade (times the
// skin's factor). The look comes from a skin model with a PlayerGraphics at its root.
class PlayerBehavior : public engine::Component, public INavMeshAgent {
public:
    // Running is wanted past this squared stick deflection.
    static constexpr float RUN_THRESHOLD_SQR = 0.1f;
    // A price is paid in at most this many frames, whatever its size.
    static constexpr float PAYMENT_SLICES = 50.0f;
    static constexpr float TURN_LERP = 0.2f;
    // Where the money particle leaves from, above the player.
    static constexpr float MONEY_PARTICLE_HEIGHT = 2.0f;
    // One extra stack row is this high.
    static constexpr float STACK_ROW_HEIGHT = 0.7f;
    // The camera slides back by up to this much while the player walks from x = 0 to x = -20.
    static constexpr float CAMERA_OFFSET_DEPTH = -8.0f;
    static constexpr float CAMERA_OFFSET_DISTANCE = -20.0f;
    // A footprint lands this far behind the foot.
    static constexpr float FOOTPRINT_BACK_SHIFT = 0.4f;
    static constexpr const char* STEP_PARTICLE = "Step";
    static constexpr float MODEL_HEIGHT = 0.1f;  // the skin model stands this far up

    // The animator's layers, by index.
    static constexpr int BASE_LAYER = 0;
    static constexpr int ON_FOOT_LAYER = 1;
    static constexpr int HOVERBOARD_LAYER = 2;
    static constexpr int FISHING_LAYER = 3;

    // Animator parameters and states the player drives.
    static constexpr const char* IS_CUTTING = "IsCutting";  // bool: carrying
    static constexpr const char* IS_FLYING = "Is Flying";
    static constexpr const char* MOVEMENT_MULTIPLIER = "Movement Multiplier";
    static constexpr const char* CARRYING_STATE = "Carrying";
    static constexpr const char* HOVERBOARD_TRIGGER = "Hoverboard";
    static constexpr const char* RUN_TRIGGER = "Run";
    static constexpr const char* CARRY_RIDE_STATE = "CarryRide";
    static constexpr const char* HOVERBOARD_MOVEMENT_STATE = "Hoverboard Movement";
    // The stream material's colour, from the loaded level.
    static constexpr const char* WATER_STREAM_COLOR = "_Down_Color";
    // Water is navigation area 4: the player flies over it with the jetpack; nobody else may
    // walk it.
    static constexpr int WATER_AREA = 4;
    static constexpr int WATER_AREA_MASK = 1 << WATER_AREA;
    static constexpr float WATER_SAMPLE_DISTANCE = 1.25f;
    static constexpr float JETPACK_SCALE_TIME = 0.3f;
    static constexpr float HOVERBOARD_LAYERS_TIME = 0.3f;
    // The global shader vector of the player's position, set every frame.
    static constexpr const char* PLAYER_POSITION = "_Player_Position";

    // Authored.
    engine::Ref<SimpleEntityStorageBehavior> storage;  // the carried stack
    // Its authored speed and acceleration are the starting speed and the fixed acceleration.
    engine::Ref<engine::NavMeshAgent> agent;
    // The carried stack's layout, grown in place by the capacity upgrade. Default: the stack's own.
    engine::AssetRef<ResourcePileData> normalPileData;
    // The skin model present in the scene until the store picks another one.
    engine::Ref<PlayerGraphics> playerGraphics;
    engine::Ref<engine::ParticleSystem> upgradeParticle;  // after a player upgrade is bought
    std::string footstepSound;                            // looping clip while running
    std::string jetpackSound;                             // looping clip while flying
    std::string hoverboardSound;                          // the running clip while riding
    // The ride's speed factor and the board's template.
    engine::AssetRef<HoverboardSettings> hoverboardSettings;
    // The jetpack hangs on the skin model's holder; its visible part grows in when flight starts.
    engine::Ref<engine::Transform> jetpackTransform;
    engine::Ref<engine::Transform> jetpackGraphics;
    engine::AssetRef<engine::Material> jetpackStreamMaterial;
    engine::Ref<WaterStreamBehavior> stream1;
    engine::Ref<WaterStreamBehavior> stream2;

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
        v("agent", agent);
        v("normalPileData", normalPileData);
        v("playerGraphics", playerGraphics);
        v("upgradeParticle", upgradeParticle);
        v("footstepSound", footstepSound);
        v("jetpackSound", jetpackSound);
        v("hoverboardSound", hoverboardSound);
        v("hoverboardSettings", hoverboardSettings);
        v("jetpackTransform", jetpackTransform);
        v("jetpackGraphics", jetpackGraphics);
        v("jetpackStreamMaterial", jetpackStreamMaterial);
        v("stream1", stream1);
        v("stream2", stream2);
    }

    // What the player needs of the store is the selected skin's model and each new selection
    // (ISelectedSkin; an empty template keeps the model in the scene). The skin's boosts reach
    // the player through the level controller, which calls the player directly. Each payment's
    // money particle and sound go through IPaymentEffects.

    // Raised when the hoverboard's hide animation is nearly over.
    SimpleCallback onHoverboardHidden;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The player's one-time set-up, last of the game controller's start-up: the two player
    // upgrades applied and followed, the joystick, the skin model, the camera, the footstep
    // and item sounds, and the level controller's and level-up's calls into the player.
    void Initialise();
    // The level is in place: the camera follows the player's new position.
    void OnLevelLoaded();
    // The level's colour of the jetpack's water streams.
    void SetWaterStreamColor(engine::Color color);
    void RecalculateCamera() { CameraStep(); }

    // --- Statics over the instance ------------------------------------------------------
    // The player in the scene, or null.
    static PlayerBehavior* Instance() { return playerBehavior.Get(); }
    static PlayerBehavior* GetPlayer() { return Instance(); }
    // The player's world position; zero when there is no player.
    static engine::Vector3 Position();
    static void SetPosition(engine::Vector3 position);
    static engine::Transform* Transform();
    static engine::Quaternion Rotation();
    static void SetRotation(engine::Quaternion rotation);
    // The player's carried stack, or null.
    static SimpleEntityStorageBehavior* Storage();
    static bool IsFull();
    // Puts an item on the carried stack; false without a player or when full.
    static bool Store(ResourceBehavior* item);
    static void PlayUpgradeParticle();
    // The hoverboard ride's board on and off (the spawner's ride, the pickup's reward).
    static void ActivateHoverboard();
    static void DisableHoverboard();
    // Developer console: whether a board is present; asking for one spawns it, asking off hides it.
    static bool DevHoverboard();
    static void SetDevHoverboard(bool on);

    // The purchase pause (level-up, tutorial camera): no money is paid while it holds. The
    // resume with a positive delay comes that many game seconds later; a new pause or resume
    // cancels a pending one.
    static void PausePurchase();
    static void UnpausePurchase(float delay);
    static bool IsPurchasePaused() { return isPurchasePaused; }

    // The developer keys ("4" and "2" set the experience level) act only while this is on. Off
    // by default, so a desktop keyboard can never change a player's progress.
    static void SetDeveloperKeysEnabled(bool enabled) { developerKeysEnabled = enabled; }
    static bool DeveloperKeysEnabled() { return developerKeysEnabled; }

    // Two positions count as the same below this squared distance.
    static bool IsSamePosition(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    // Tests: no pause, no pending resume, no payment effect, no store, developer keys off.
    static void ResetState();

    // --- Buying points ------------------------------------------------------------------
    // A point registers the player on contact; duplicates are kept.
    void EnterBuyingPoint(BuyingPoint* point);
    // Removes the first registration of the point and stops its spending.
    void ExitBuyingPoint(BuyingPoint* point);
    std::vector<BuyingPoint*> BuyingPoints() const;

    // --- Frame steps --------------------------------------------------------------------
    // Moves by the stick: `input` is the stick on the ground plane, `joystickActive` whether
    // it is touched.
    void RunningStep(bool joystickActive, engine::Vector3 input, float deltaTime);
    // Pays into the armed points, in registration order.
    void PayingStep();
    // Jetpack flight: switches on over water (a point of the water area within 1.25 units),
    // off again over land. Nothing while riding.
    void FlightStep();
    // The main camera's offset from the player's x.
    void CameraStep();
    // The camera offset at world x: 0 east of x = 0, sliding back (CubicInOut) to -8 at x = -20.
    static engine::Vector3 CameraOffsetAt(float x);
    // Only with the developer keys on.
    void DeveloperKeysStep();

    // --- Movement -----------------------------------------------------------------------
    // The base speed; the top speed is it times the skin's factor.
    void SetMoveSpeed(float value);
    void SetSpeedBoost(float factor);
    bool IsRunning() const { return isRunning; }
    float Speed() const { return speed; }
    float MaxSpeed() const { return maxSpeed; }
    float DefaultSpeed() const { return defaultSpeed; }
    float SpeedBoost() const { return speedBoostValue; }
    float Acceleration() const { return acceleration; }
    bool IsInputActive() const { return isInputActive; }
    bool IsFlying() const { return isFlying; }
    // Whether the navigation mesh has water within reach of the point.
    static bool IsOverWater(engine::Vector3 position);
    void SetInputActive(bool active) { isInputActive = active; }

    // Level placement: the agent off, then on again through the navigation-mesh gate.
    void DisableAgent();
    void EnableAgent();
    void OnNavMeshUpdated() override;

    // --- Carried stack ------------------------------------------------------------------
    // The skin's extra stack rows: 1, 3 and 5 count, any other value gives none.
    void SetStackBoost(float boost);
    float StackBoost() const { return capacityBoostValue; }
    // Rows = the capacity stage's whole value + the skin's boost, each 0.7 high, written into
    // the stack's layout and handed to the stack, which takes it once it is empty. An
    // unchanged height changes nothing.
    void RecalculateStack();
    void ResetItems();
    void SwapResources(ResourceType newResource, ResourceType prevResource);
    // Developer: `amount` pooled items of the type, each put one unit in front of the player
    // and stored while the stack has room.
    void AddItem(ResourceType type, std::int32_t amount);
    // Developer: another layout for the stack (taken once it is empty).
    void SetPileData(engine::AssetRef<ResourcePileData> data);
    bool IsCarrying() const { return isCarrying; }

    // --- Skin model and animation -------------------------------------------------------
    // Swaps the skin model for a new instance of `model`; the same template or none keeps it.
    void SetGraphics(const engine::TemplateRef& model);
    // Developer: the model's uniform scale.
    void SetSize(float size);
    PlayerGraphics* Graphics() const { return playerGraphics.Get(); }
    engine::Animator* PlayerAnimator() const { return playerAnimator.Get(); }
    // Over `duration` seconds layer `fadeOut` goes from weight 1 to 0 and `fadeIn` from 0 to 1
    // (the hoverboard and the fishing rod switch the on-foot layer this way). A cross-fade
    // still running is stopped first.
    void CrossFadeLayers(int fadeOut, int fadeIn, float duration, std::function<void()> onComplete = {});
    // The model's event near the end of the hoverboard's hide: back on foot.
    void OnHoverboardAlmostHidden();

    // --- Hoverboard ---------------------------------------------------------------------
    // A new board under the player (an old one goes), the ride's running sound, the ride layer.
    void SpawnHoverboard();
    // The board's hide animation; the player is on foot again at once.
    void HideHoverboard();
    bool IsHoverboardActive() const { return hoverboard.Get() != nullptr; }
    HoverboardBehavior* Hoverboard() const { return hoverboard.Get(); }
    // The target-speed factor of a ride; 1 on foot.
    float HoverboardSpeedMultiplier() const;

    // Footprints, from the run clip's step events.
    void LeftFootParticle();
    void RightFootParticle();

    const PlayerStorageAudioHandler& StorageAudio() const { return storageAudioHandler; }

private:
    using StorageAudioHandler = PlayerStorageAudioHandler;

    // The main camera's yaw about the vertical axis (identity without a camera).
    static engine::Quaternion CameraYaw();
    void Move(engine::Vector3 offset);
    void PayInto(BuyingPoint& point, std::int32_t& money);
    void InstallHooks();
    // Follows the registered upgrade of `type`: `apply` now and after every purchase.
    void Follow(UpgradeType type, std::weak_ptr<BaseUpgrade>& upgrade, std::uint64_t& handle,
                void (PlayerBehavior::*apply)());
    void Unfollow(std::weak_ptr<BaseUpgrade>& upgrade, std::uint64_t& handle);
    void ApplyMoveSpeedUpgrade();
    void ApplyCapacityUpgrade() { RecalculateStack(); }
    void AttachGraphics(PlayerGraphics* graphics);
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorFloat(const char* name, float value);
    void Footprint(engine::Transform* foot);
    void UpdateCarrying();
    VirtualCameraCase* MainCameraOffset() const;
    // IsOverWater at the player's place, asked again only when the player moved or a build
    // changed the mesh: a player standing still asks nothing.
    bool OverWaterHere(engine::Vector3 position);
    void StartFlight();
    void StopFlight();
    void SetStreamsActive(bool active);
    void AttachJetpack(engine::Transform* holder);
    engine::AudioSource* FootstepSource() const;
    engine::AudioSource* JetpackSource() const;

    bool isRunning = false;
    float speed = 0.0f;
    float maxSpeed = 0.0f;
    float defaultSpeed = 0.0f;
    float acceleration = 0.0f;
    float speedBoostValue = 1.0f;
    float capacityBoostValue = 0.0f;
    bool isInputActive = true;
    bool isFlying = false;
    bool isCarrying = false;
    struct WaterSample {
        engine::Vector3 position;
        int build = -1;  // the mesh's BuildCount when sampled; -1: never
        bool overWater = false;
    } waterSample;
    std::vector<engine::Ref<BuyingPoint>> buyingPoints;

    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::Transform> leftFootTransform;
    engine::Ref<engine::Transform> rightFootTransform;
    engine::TemplateRef currentModel;
    Connection skinSubscription;  // the store's newly selected skins
    std::shared_ptr<TweenCase> layersTweenCase;

    std::weak_ptr<BaseUpgrade> movementSpeedUpgrade;
    std::weak_ptr<BaseUpgrade> capacityUpgrade;
    std::uint64_t movementSpeedHandle = 0;
    std::uint64_t capacityHandle = 0;
    std::uint64_t storedHandle = 0;
    std::uint64_t withdrawnHandle = 0;
    engine::Ref<SimpleEntityStorageBehavior> subscribedStorage;

    engine::Ref<FloatingJoystick> joystick;
    engine::Ref<CameraController> cameraRig;
    VirtualCameraCase* mainCameraOffset = nullptr;  // lives in the rig's list, checked through cameraRig
    int stepParticleHash = 0;

    std::shared_ptr<AudioCaseCustom> footstepsAudioCase;
    std::shared_ptr<AudioCaseCustom> jetpackAudioCase;
    std::shared_ptr<TweenCase> jetpackCase;
    engine::Ref<HoverboardBehavior> hoverboard;
    StorageAudioHandler storageAudioHandler;

    static engine::Ref<PlayerBehavior> playerBehavior;
    static inline bool isPurchasePaused = false;
    static inline std::shared_ptr<TweenCase> purchaseStateTweenCase;
    static inline bool developerKeysEnabled = false;
};

}  // namespace Brightwell::HarborFalcon
