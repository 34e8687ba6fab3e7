/*
 * Drives the player. Each Update turns the joystick into movement, then checks for water, pays the
 * buying points being stood in and shifts the camera; LateUpdate follows with the carried stack
 * and the shader position. The running, flying, carrying and riding states are shared by these
 * steps and together decide which sound, animation and effect is on. Awake has to run before
 * Initialise, because it records the base speed and the pile data that the upgrades then change.
 * The static methods go through the one registered instance and give neutral answers without it.
 */
#include "game/characters/PlayerBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "framework/audio/AudioCaseCustom.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ITutorialCameraPlayer.h"
#include "framework/core/Collaborator.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/particles/ParticlesController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/BuyingPoint.h"
#include "game/characters/IPaymentEffects.h"
#include "game/characters/ISelectedSkin.h"
#include "game/characters/PlayerGraphics.h"
#include "game/economy/IEconomyPlayer.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/IExperiencePlayer.h"
#include "game/progression/MovementSpeedUpgrade.h"
#include "game/progression/PlayerCapacityUpgrade.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon {

// Set in Awake and cleared in OnDestroy; the static methods reach the player only through this
// reference.
engine::Ref<PlayerBehavior> PlayerBehavior::playerBehavior;

namespace {

// Footsteps quicken with the speed.
constexpr float kFootstepPitchBase = 0.8f;
// With the base of 0.8, the pitch on foot stays at 0.8 up to speed 8, is 1.15 at 12.5 and tops out
// at 1.5 from 17 on.
constexpr float kFootstepPitchRange = 0.7f;
constexpr float kFootstepSpeedFrom = 8.0f;
constexpr float kFootstepSpeedSpan = 9.0f;
// ... and on the board over a wider range.
constexpr float kRidePitchRange = 1.2f;
constexpr float kRideSpeedSpan = 18.0f;
// The parameters the player writes; a model without one is told once, then left alone.
constexpr const char* kDrivenParameters[] = {PlayerBehavior::IS_CUTTING, PlayerBehavior::IS_FLYING,
                                             PlayerBehavior::MOVEMENT_MULTIPLIER};

// What the economy, the tutorial camera and the level-up ask of the player, answered through
// the statics over the instance (so they read as no player once it is gone).
class PlayerAccess final : public IEconomyPlayer, public ITutorialCameraPlayer, public IExperiencePlayer {
public:
    engine::Vector3 Position() const override { return PlayerBehavior::Position(); }
    EntityStorageBehavior* Storage() const override { return PlayerBehavior::Storage(); }
    void PausePurchase() override { PlayerBehavior::PausePurchase(); }
    void UnpausePurchase(float delay) override { PlayerBehavior::UnpausePurchase(delay); }
};

// One object for the whole process, so the pointers handed to the collaborators stay valid after a
// player is destroyed and another takes its place.
PlayerAccess& Access() {
    static PlayerAccess access;
    return access;
}

// Covers two of the three interfaces; InstallHooks registers the experience one.
void InstallPlayerAccess() {
    Collaborator<IEconomyPlayer>::Register(&Access());
    Collaborator<ITutorialCameraPlayer>::Register(&Access());
}

// The current stage's value of a player upgrade of any player kind; false without one.
bool PlayerStageValue(const BaseUpgrade& upgrade, float& value) {
    // The cast gives null both for a missing stage and for a stage of another kind, so one test
    // covers both. `value` is left untouched in that case.
    const auto* stage = dynamic_cast<const AbstractPlayerUpgradeStage*>(upgrade.CurrentStage());
    if (!stage) return false;
    value = stage->Value();
    return true;
}
}  // namespace

void PlayerBehavior::Awake() {
    // Comes before the access is installed, so that a collaborator asking through the statics
    // already finds this player.
    playerBehavior = this;
    InstallPlayerAccess();
    speedBoostValue = 1.0f;
    if (engine::NavMeshAgent* a = agent.Get()) {
        // The agent's authored values become the base speed and the acceleration; the speed
        // upgrade may replace the first later.
        defaultSpeed = a->speed;
        acceleration = a->acceleration;
    }
    maxSpeed = defaultSpeed;
    isInputActive = true;
    // On foot at first: the jetpack shows only over water.
    if (engine::Transform* pack = jetpackTransform.Get()) pack->GetGameObject()->SetActive(false);
    // Starts at nothing so that the first flight can grow the pack from zero to full size.
    if (engine::Transform* look = jetpackGraphics.Get()) look->SetLocalScale(engine::Vector3::Zero());
    // Worked out once here, since Footprint needs it at every step.
    stepParticleHash = ParticlesController::GetHash(STEP_PARTICLE);

    if (SimpleEntityStorageBehavior* stack = storage.Get()) {
        // Pile data already assigned is kept; otherwise the stack's own data is used, and
        // RecalculateStack works on it.
        if (!normalPileData) normalPileData = stack->DataRef();
        stack->SetMovementTarget(GetTransform());
        // The handlers hold a reference that can turn empty, not a bare `this`, so an event
        // arriving after the player is gone does nothing.
        engine::Ref<PlayerBehavior> self(this);
        // Remembers the stack the handlers were added to, so OnDestroy removes them from that one
        // even if `storage` has been pointed elsewhere since.
        subscribedStorage = stack;
        storedHandle = stack->OnItemStored.Add([self](ResourceType) {
            if (PlayerBehavior* p = self.Get()) p->storageAudioHandler.PlayPick(engine::Time::TimeAsDouble());
        });
        withdrawnHandle = stack->OnItemWithdrawn.Add([self](ResourceType) {
            if (PlayerBehavior* p = self.Get()) p->storageAudioHandler.PlayPlace(engine::Time::TimeAsDouble());
        });
    }
}

void PlayerBehavior::InstallHooks() { Collaborator<IExperiencePlayer>::Register(&Access()); }

// Connects the player to upgrades, skins, camera and audio. Repeating the call replaces the
// upgrade handlers and audio sources and does not add to them.
void PlayerBehavior::Initialise() {
    InstallHooks();
    Follow(UpgradeType::PlayerMoveSpeed, movementSpeedUpgrade, movementSpeedHandle,
           &PlayerBehavior::ApplyMoveSpeedUpgrade);
    Follow(UpgradeType::PlayerCapacity, capacityUpgrade, capacityHandle, &PlayerBehavior::ApplyCapacityUpgrade);
    joystick = FloatingJoystick::Instance();

    // The store's selected skin, else the model the scene has; then every newly selected one.
    ISelectedSkin* store = Collaborator<ISelectedSkin>::Get();
    engine::TemplateRef skin = store ? store->SelectedSkinModel() : engine::TemplateRef();
    // SetGraphics builds a new model in place of the scene's, while AttachGraphics only wires up
    // the one already there.
    if (skin) SetGraphics(skin);
    else if (PlayerGraphics* graphics = playerGraphics.Get()) AttachGraphics(graphics);
    if (store) {
        engine::Ref<PlayerBehavior> self(this);
        // Connected after the first model is in place, so the handler deals only with later
        // selections.
        skinSubscription = store->ConnectSkinSelected([self](const engine::TemplateRef& model) {
            if (PlayerBehavior* p = self.Get()) p->SetGraphics(model);
        });
    }

    // The view starts on the player, with no blend from wherever the cameras were authored.
    CameraController::SetMainTarget(GetTransform());
    cameraRig = CameraController::Instance();
    // The camera case is fetched once and kept beside its rig; MainCameraOffset stops handing it
    // out when the rig is gone.
    mainCameraOffset = cameraRig.Get() ? CameraController::GetCamera(CameraType::Main) : nullptr;
    CameraStep();

    // Without an audio controller both cases stay as they are, which is why each later use checks
    // the case and its source for null.
    if (AudioController::Instance()) {
        // Hands back the source from an earlier call before taking a new one, otherwise that
        // source would stay reserved.
        if (footstepsAudioCase) AudioController::ReleaseCustomSource(footstepsAudioCase);
        footstepsAudioCase = AudioController::GetCustomSource(false, AudioType::Sound);
        if (engine::AudioSource* source = footstepsAudioCase ? footstepsAudioCase->Source() : nullptr) {
            source->SetLoop(true);
            source->SetClip(footstepSound);
            // Only prepared here; RunningStep, the flight and the board methods decide when it
            // sounds.
            source->Stop();
        }
        if (jetpackAudioCase) AudioController::ReleaseCustomSource(jetpackAudioCase);
        jetpackAudioCase = AudioController::GetCustomSource(false, AudioType::Sound);
        if (engine::AudioSource* source = jetpackAudioCase ? jetpackAudioCase->Source() : nullptr) {
            source->SetLoop(true);
            source->SetClip(jetpackSound);
            source->Stop();
        }
        const Brightwell::Sounds& sounds = AudioController::Sounds();
        storageAudioHandler.Init(StorageAudioHandler::SOURCES_AMOUNT, sounds.itemPick, sounds.itemPlace);
    }
    engine::Log::Info("[Player]: Initialised");
}

// Subscribes a member function to an upgrade and also runs it once straight away, even when no
// upgrade was found. The stack's height is therefore computed from the start and not only after
// the first purchase.
void PlayerBehavior::Follow(UpgradeType type, std::weak_ptr<BaseUpgrade>& upgrade, std::uint64_t& handle,
                            void (PlayerBehavior::*apply)()) {
    // Drops the previous subscription first, so following twice does not run the handler twice per
    // upgrade.
    Unfollow(upgrade, handle);
    BaseUpgrade* found = UpgradesController::GetUpgradeByType(type);
    // Held weakly: the player does not keep an upgrade alive, and locking it tells whether it
    // still exists.
    upgrade = UpgradesController::LifeOf(found);
    if (std::shared_ptr<BaseUpgrade> u = upgrade.lock()) {
        engine::Ref<PlayerBehavior> self(this);
        handle = u->OnUpgraded.Add([self, apply] {
            if (PlayerBehavior* p = self.Get()) (p->*apply)();
        });
    }
    (this->*apply)();
}

// Can be called repeatedly, because a zero handle means nothing is subscribed. If the upgrade has
// already gone there is nothing to remove from, and only the fields are cleared.
void PlayerBehavior::Unfollow(std::weak_ptr<BaseUpgrade>& upgrade, std::uint64_t& handle) {
    if (std::shared_ptr<BaseUpgrade> u = upgrade.lock(); u && handle) u->OnUpgraded.Remove(handle);
    handle = 0;
    upgrade.reset();
}

void PlayerBehavior::OnDestroy() {
    Unfollow(movementSpeedUpgrade, movementSpeedHandle);
    Unfollow(capacityUpgrade, capacityHandle);
    if (SimpleEntityStorageBehavior* stack = subscribedStorage.Get()) {
        stack->OnItemStored.Remove(storedHandle);
        stack->OnItemWithdrawn.Remove(withdrawnHandle);
    }
    storedHandle = withdrawnHandle = 0;
    // A fade still running would go on writing layer weights and could call its completion after
    // the player is gone.
    if (layersTweenCase && !layersTweenCase->isCompleted) layersTweenCase->Kill();
    layersTweenCase = nullptr;
    if (footstepsAudioCase) AudioController::ReleaseCustomSource(footstepsAudioCase);
    footstepsAudioCase = nullptr;
    if (jetpackAudioCase) AudioController::ReleaseCustomSource(jetpackAudioCase);
    jetpackAudioCase = nullptr;
    if (jetpackCase && !jetpackCase->isCompleted) jetpackCase->Kill();
    jetpackCase = nullptr;
    storageAudioHandler.Release();
    // A newer player may already have put itself here in its own Awake, so only the registered one
    // clears the reference.
    if (playerBehavior.Get() == this) playerBehavior = nullptr;
}

// Movement comes first so that the water check, the payments and the camera all work with this
// frame's position and running state.
void PlayerBehavior::Update() {
    if (isInputActive) {
        const FloatingJoystick* stick = joystick.Get();
        // The reference taken in Initialise can be empty, for example when the joystick was
        // created later, so the current instance is looked up instead.
        if (!stick) stick = FloatingJoystick::Instance();
        const bool active = stick && stick->IsJoysticActive();
        const engine::Vector3 input = stick ? stick->FormatInput() : engine::Vector3::Zero();
        RunningStep(active, input, engine::Time::DeltaTime());
    }
    FlightStep();
    PayingStep();
    CameraStep();
    DeveloperKeysStep();
}

void PlayerBehavior::LateUpdate() {
    UpdateCarrying();
    // The materials that light up or fade near the player read where it stands this frame.
    const engine::Vector3 at = GetTransform()->Position();
    engine::Shader::SetGlobalVector(PLAYER_POSITION, at.x, at.y, at.z, 1.0f);
}

// Acts only when the stack turns from empty to filled or back, so the animator and the board are
// told once per change. Code that brings in a new model or a new board has to pass the current
// state on itself.
void PlayerBehavior::UpdateCarrying() {
    SimpleEntityStorageBehavior* stack = storage.Get();
    if (!stack) return;
    const bool empty = stack->IsEmpty();
    if (isCarrying && empty) {
        SetAnimatorBool(IS_CUTTING, false);
        if (HoverboardBehavior* board = hoverboard.Get()) board->SetCarrying(false);
        isCarrying = false;
    } else if (!isCarrying && !empty) {
        // The carrying pose hangs on the IS_CUTTING parameter.
        SetAnimatorBool(IS_CUTTING, true);
        if (HoverboardBehavior* board = hoverboard.Get()) board->SetCarrying(true);
        isCarrying = true;
    }
}

void PlayerBehavior::OnLevelLoaded() { CameraStep(); }

void PlayerBehavior::SetWaterStreamColor(engine::Color color) {
    if (engine::Material* material = jetpackStreamMaterial.Get()) material->SetColor(WATER_STREAM_COLOR, color);
    // Our ribbons take their tint from the renderer, not from a shader's colour property.
    for (WaterStreamBehavior* stream : {stream1.Get(), stream2.Get()})
        if (engine::LineRenderer* line = stream ? stream->lineRenderer.Get() : nullptr) line->SetColors(color, color);
}

void PlayerBehavior::DeveloperKeysStep() {
    // The switch is off after ResetState, so the level shortcuts do nothing until something turns
    // it on.
    if (!developerKeysEnabled) return;
    if (DeveloperKeys::Down(engine::KeyCode::Alpha4)) {
        engine::Log::Info("Pressed 4");
        ExperienceController::SetLevelDev(4);
    }
    if (DeveloperKeys::Down(engine::KeyCode::Alpha2)) {
        engine::Log::Info("Pressed 2");
        ExperienceController::SetLevelDev(2);
    }
}

// --- Camera --------------------------------------------------------------------------------

engine::Vector3 PlayerBehavior::CameraOffsetAt(float x) {
    // At or below x = 0 the offset is zero, and from CAMERA_OFFSET_DISTANCE on it is the full
    // depth. In between the cubic easing makes both ends gentle: a quarter of the way gives 4 *
    // 0.25^3 = 0.0625 of the depth, halfway gives half.
    const float t = engine::Mathf::Clamp01(x / CAMERA_OFFSET_DISTANCE);
    const float e = Ease::Interpolate(t, Ease::Type::CubicInOut);
    return {0.0f, 0.0f, CAMERA_OFFSET_DEPTH * engine::Mathf::Clamp01(e)};
}

// The stored pointer is only good while its rig lives, so other code should go through this method
// and not read the field.
VirtualCameraCase* PlayerBehavior::MainCameraOffset() const { return cameraRig.Get() ? mainCameraOffset : nullptr; }

void PlayerBehavior::CameraStep() {
    if (VirtualCameraCase* camera = MainCameraOffset())
        camera->SetCameraOffset(CameraOffsetAt(GetTransform()->Position().x));
}

// --- Statics -------------------------------------------------------------------------------

engine::Vector3 PlayerBehavior::Position() {
    engine::Transform* t = Transform();
    // Without a player this is the origin, which a caller cannot tell apart from a player really
    // standing there.
    return t ? t->Position() : engine::Vector3::Zero();
}

void PlayerBehavior::SetPosition(engine::Vector3 position) {
    if (engine::Transform* t = Transform()) t->SetPosition(position);
}

engine::Transform* PlayerBehavior::Transform() {
    PlayerBehavior* p = playerBehavior.Get();
    return p ? p->GetTransform() : nullptr;
}

engine::Quaternion PlayerBehavior::Rotation() {
    engine::Transform* t = Transform();
    return t ? t->Rotation() : engine::Quaternion::Identity();
}

void PlayerBehavior::SetRotation(engine::Quaternion rotation) {
    if (engine::Transform* t = Transform()) t->SetRotation(rotation);
}

SimpleEntityStorageBehavior* PlayerBehavior::Storage() {
    PlayerBehavior* p = playerBehavior.Get();
    return p ? p->storage.Get() : nullptr;
}

// No player or no stack counts as not full, so a false result does not promise that Store will
// succeed.
bool PlayerBehavior::IsFull() {
    const SimpleEntityStorageBehavior* stack = Storage();
    return stack && stack->IsFull();
}

// False means the item was not taken: there is no stack, no item, or the stack refused it.
bool PlayerBehavior::Store(ResourceBehavior* item) {
    SimpleEntityStorageBehavior* stack = Storage();
    return stack && item && stack->Store(item);
}

void PlayerBehavior::PlayUpgradeParticle() {
    PlayerBehavior* p = playerBehavior.Get();
    if (engine::ParticleSystem* particle = p ? p->upgradeParticle.Get() : nullptr) particle->Play();
}

void PlayerBehavior::PausePurchase() {
    // A delayed unpause may still be waiting; left alone, it would lift this new pause when its
    // time came.
    if (purchaseStateTweenCase && !purchaseStateTweenCase->isCompleted) purchaseStateTweenCase->Kill();
    purchaseStateTweenCase = nullptr;
    isPurchasePaused = true;
}

// Restarts the wait on each call, so the latest delay counts. With a delay of zero or less,
// purchases resume at once.
void PlayerBehavior::UnpausePurchase(float delay) {
    if (purchaseStateTweenCase && !purchaseStateTweenCase->isCompleted) purchaseStateTweenCase->Kill();
    purchaseStateTweenCase = nullptr;
    if (delay > 0.0f) purchaseStateTweenCase = Tween::DelayedCall(delay, [] { isPurchasePaused = false; });
    else isPurchasePaused = false;
}

// Puts the static state back to its starting values, since statics outlive any single player. The
// waiting unpause is killed first so that it cannot fire into the next session.
void PlayerBehavior::ResetState() {
    if (purchaseStateTweenCase && !purchaseStateTweenCase->isCompleted) purchaseStateTweenCase->Kill();
    purchaseStateTweenCase = nullptr;
    isPurchasePaused = false;
    Collaborator<ISelectedSkin>::Register(nullptr);
    Collaborator<IPaymentEffects>::Register(nullptr);
    developerKeysEnabled = false;
}

namespace {
// Runs during static initialisation and registers ResetState by name; the constant exists only for
// that side effect.
const bool kStateRegistered =
    engine::ProcessState::Register("PlayerBehavior", &PlayerBehavior::ResetState, engine::ProcessState::Services);
}  // namespace

// --- Buying points -------------------------------------------------------------------------

void PlayerBehavior::EnterBuyingPoint(BuyingPoint* point) {
    // Adds one entry per call without looking for an earlier one, so enter and exit calls have to
    // come in pairs.
    if (point) buyingPoints.emplace_back(point);
}

void PlayerBehavior::ExitBuyingPoint(BuyingPoint* point) {
    if (!point) return;
    auto it = std::find_if(buyingPoints.begin(), buyingPoints.end(),
                           [point](const engine::Ref<BuyingPoint>& r) { return r.Get() == point; });
    if (it != buyingPoints.end()) buyingPoints.erase(it);
    // Done even when the point was not in the list, because PayInto may have taken it off already.
    point->SetIsSpending(false);
}

// Returns a copy with the references that have gone empty left out, so it can be shorter than the
// stored list.
std::vector<BuyingPoint*> PlayerBehavior::BuyingPoints() const {
    std::vector<BuyingPoint*> points;
    for (const auto& r : buyingPoints)
        if (BuyingPoint* p = r.Get()) points.push_back(p);
    return points;
}

// --- Running -------------------------------------------------------------------------------

engine::Quaternion PlayerBehavior::CameraYaw() {
    engine::Camera* camera = CameraController::MainCamera();
    // Falls back to the engine's main camera, and with none at all the input is taken along the
    // world axes.
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return engine::Quaternion::Identity();
    // The camera mostly keeps its turn from frame to frame: its yaw is worked out again only
    // for a rotation that differs (bit for bit) from the last one asked about.
    struct Last {
        engine::Quaternion rotation;
        engine::Quaternion yaw;
        bool made = false;
    };
    // Shared by all callers. The exact comparison can at worst cause one more calculation, never a
    // stale yaw.
    static Last last;
    const engine::Quaternion r = camera->GetTransform()->Rotation();
    if (!last.made || !engine::SameBits(last.rotation, r))
        last = {r, engine::Quaternion::Euler(0.0f, r.EulerAngles().y, 0.0f), true};
    // Only the turn about the vertical axis is kept, so a camera looking down does not push the
    // movement into the ground.
    return last.yaw;
}

void PlayerBehavior::Move(engine::Vector3 offset) {
    engine::NavMeshAgent* a = agent.Get();
    // On the mesh the agent slides along its edges; off it (no mesh yet, agent disabled) the
    // transform moves freely.
    if (a && a->IsActiveAndEnabled() && a->IsOnNavMesh()) a->Move(offset);
    else GetTransform()->SetPosition(GetTransform()->Position() + offset);
}

// Works out one frame of running: the start and stop of the run, the eased speed, the move itself,
// and then the step pitch and the turn, which apply only while running.
void PlayerBehavior::RunningStep(bool joystickActive, engine::Vector3 input, float deltaTime) {
    // Compares squared lengths, so the threshold has to be squared too.
    const bool wantsToRun = joystickActive && input.SqrMagnitude() > RUN_THRESHOLD_SQR;
    engine::AudioSource* footsteps = footstepsAudioCase ? footstepsAudioCase->Source() : nullptr;
    if (wantsToRun && !isRunning) {
        isRunning = true;
        // Each run picks up from standstill, even if a slight deflection had already built up some
        // speed.
        speed = 0.0f;
        if (footsteps && !footsteps->Clip().empty()) footsteps->Play();
    } else if (!wantsToRun && isRunning) {
        isRunning = false;
        if (footsteps) footsteps->Stop();
    }

    // Half a stick with a top speed of 10 aims for 5 on foot; a board with a multiplier of 1.5
    // raises that to 7.5.
    const float target = input.Magnitude() * maxSpeed * HoverboardSpeedMultiplier();
    // Speed changes by at most acceleration * deltaTime, both up and down: with 20 and 0.05 s that
    // is 1 per frame.
    speed = engine::Mathf::MoveTowards(speed, target, acceleration * deltaTime);
    // Measured against the speed on foot, so it can pass 1 on the board. A top speed of zero gives
    // 0 and avoids the division.
    const float multiplier = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
    SetAnimatorFloat(MOVEMENT_MULTIPLIER, multiplier);
    if (HoverboardBehavior* board = hoverboard.Get()) board->SetMovementMultiplier(multiplier);

    // Even a slight deflection below the running threshold moves the player, without turning.
    const engine::Quaternion yaw = CameraYaw();
    // The input's length counts here as well as in the target speed, so half a stick at a steady 5
    // moves 2.5 units a second. Letting go stops the player at once, while the animator's
    // multiplier still eases down.
    const engine::Vector3 offset = yaw * input * (deltaTime * speed);
    if (offset.SqrMagnitude() > 0.0f) Move(offset);

    if (!isRunning) return;
    if (footsteps) {
        const bool riding = hoverboard.Get() != nullptr;
        const float range = riding ? kRidePitchRange : kFootstepPitchRange;
        const float span = riding ? kRideSpeedSpan : kFootstepSpeedSpan;
        // Clamping keeps the pitch within its range at both ends, including speeds below
        // kFootstepSpeedFrom, where the fraction would be negative.
        footsteps->SetPitch(kFootstepPitchBase + range * engine::Mathf::Clamp01((speed - kFootstepSpeedFrom) / span));
    }
    const engine::Vector3 direction = input.Magnitude() > 0.00001f ? input.Normalized() : engine::Vector3::Zero();
    // A zero vector has no direction to look along, so the player keeps its present rotation.
    if (direction.SqrMagnitude() == 0.0f) return;
    engine::Transform* t = GetTransform();
    // Turns by the same share of the remaining angle each frame, quickly at first and more slowly
    // near the end. The camera's yaw is included, so pushing the stick up faces away from the
    // camera.
    t->SetRotation(engine::Quaternion::Lerp(t->Rotation(), yaw * engine::Quaternion::LookRotation(direction),
                                            TURN_LERP));
}

void PlayerBehavior::SetMoveSpeed(float value) {
    defaultSpeed = value;
    maxSpeed = defaultSpeed * speedBoostValue;
    if (engine::NavMeshAgent* a = agent.Get()) a->speed = maxSpeed;
}

void PlayerBehavior::SetSpeedBoost(float factor) {
    speedBoostValue = factor;
    // Passes the unboosted speed through again, so successive boosts replace each other and do not
    // multiply.
    SetMoveSpeed(defaultSpeed);
}

void PlayerBehavior::ApplyMoveSpeedUpgrade() {
    // Locked for the length of the call, so the upgrade cannot disappear while its stage is being
    // read.
    std::shared_ptr<BaseUpgrade> u = movementSpeedUpgrade.lock();
    float value = 0.0f;
    // Without the upgrade the agent's authored speed stays the base speed.
    if (u && PlayerStageValue(*u, value)) SetMoveSpeed(value);
}

// --- Carried stack -------------------------------------------------------------------------

void PlayerBehavior::SetStackBoost(float boost) {
    // Only 1, 3 and 5 extra rows are accepted; another value, such as 2, counts as no boost.
    capacityBoostValue = boost == 1.0f || boost == 3.0f || boost == 5.0f ? boost : 0.0f;
    RecalculateStack();
}

// Derives the pile's extra height from the capacity upgrade and the boost, and hands the data to
// the stack only when the height has changed. It is called both for a new upgrade stage and for a
// new boost.
void PlayerBehavior::RecalculateStack() {
    ResourcePileData* pile = normalPileData.Get();
    if (!pile) return;
    std::int32_t rows = 0;
    // The present sway is the fallback for when no capacity stage supplies its own.
    float shift = pile->ShiftMultiplier();
    if (std::shared_ptr<BaseUpgrade> u = capacityUpgrade.lock()) {
        if (const auto* stage = dynamic_cast<const PlayerCapacityStage*>(u->CurrentStage())) {
            rows = stage->PileHeight();
            shift = stage->ShiftMultiplier();
        } else if (float value = 0.0f; PlayerStageValue(*u, value)) {
            // A plain player stage has rows but no sway of its own.
            PlayerCapacityStage plain;
            // A temporary stage is filled in just to reuse its conversion from value to rows, so
            // both kinds of stage count rows the same way.
            plain.value = value;
            rows = plain.PileHeight();
        }
    }
    // Two rows from the upgrade and a boost of 3 make five row heights.
    const engine::Vector3 addition{0.0f, (static_cast<float>(rows) + capacityBoostValue) * STACK_ROW_HEIGHT, 0.0f};
    // An unchanged height leaves the stack alone, which spares it a needless change of data.
    if (IsSamePosition(pile->DimentionsAddition(), addition)) return;
    pile->SetDimentionsAddition(addition);
    pile->SetShiftMultiplier(shift);
    // Comes last, after both values are written, so the stack receives the finished data.
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->ChangeData(normalPileData);
}

void PlayerBehavior::ResetItems() {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->Clear();
}

void PlayerBehavior::SwapResources(ResourceType newResource, ResourceType prevResource) {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->SwapResources(newResource, prevResource);
}

void PlayerBehavior::AddItem(ResourceType type, std::int32_t amount) {
    SimpleEntityStorageBehavior* stack = storage.Get();
    if (!stack) return;
    // Fullness is tested before an item is fetched, so none is taken without a place for it. An
    // amount of zero or less adds nothing.
    for (std::int32_t i = 0; i < amount && !stack->IsFull(); ++i) {
        ResourceBehavior* item = ResourceManager::GetResource(type);
        if (!item) return;
        // The item starts one unit in front of the player, and the stack takes it over from there.
        item->GetTransform()->SetPosition(GetTransform()->Position() + GetTransform()->Forward());
        stack->Store(item);
    }
}

void PlayerBehavior::SetPileData(engine::AssetRef<ResourcePileData> data) {
    if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->ChangeData(std::move(data));
}

// --- Skin model and animation --------------------------------------------------------------

void PlayerBehavior::SetGraphics(const engine::TemplateRef& model) {
    // Selecting the model already in use changes nothing; without this test the same model would
    // be torn down and built again.
    if (!model || model.Data() == currentModel.Data()) return;
    currentModel = model;
    if (PlayerGraphics* old = playerGraphics.Get()) {
        // The stack and the jetpack hang under the old model, so they have to move back to the
        // player before it is destroyed, or they would go with it.
        if (SimpleEntityStorageBehavior* stack = storage.Get()) stack->GetTransform()->SetParent(GetTransform(), false);
        if (engine::Transform* pack = jetpackTransform.Get()) pack->SetParent(GetTransform(), false);
        engine::GameObject* oldObject = old->GetGameObject();
        // Off at once, so the old animator plays no more events while its object waits for the
        // end of the frame.
        oldObject->SetActive(false);
        if (engine::World* world = oldObject->GetWorld()) world->Destroy(oldObject);
    }
    // Emptied before the new model is made, so if that fails the animator helpers find nothing and
    // simply do no work.
    playerGraphics = nullptr;
    playerAnimator = nullptr;
    engine::GameObject* instance = engine::Instantiate(model, GetTransform());
    if (!instance) {
        engine::Log::ErrorF("[Player]: Skin model '{}' could not be made", model.Path());
        return;
    }
    engine::Transform* t = instance->GetTransform();
    t->SetLocalScale(engine::Vector3::One());
    // Raises the model by a fixed height relative to the player's own origin.
    t->SetLocalPosition({0.0f, MODEL_HEIGHT, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Identity());
    instance->SetActive(true);
    PlayerGraphics* graphics = instance->GetComponentInChildren<PlayerGraphics>(true);
    if (!graphics) {
        engine::Log::ErrorF("[Player]: Skin model '{}' has no PlayerGraphics", model.Path());
        return;
    }
    AttachGraphics(graphics);
}

// Connects a model to everything the player owns: the stack, the jetpack, the animator and the
// feet. It then restores the riding or carrying pose, because a fresh animator knows nothing of
// what the player was doing.
void PlayerBehavior::AttachGraphics(PlayerGraphics* graphics) {
    playerGraphics = graphics;
    graphics->Inititalise(this);
    if (SimpleEntityStorageBehavior* stack = storage.Get()) {
        engine::Transform* t = stack->GetTransform();
        t->SetParent(graphics->StorageTransform(), false);
        // The parent is changed without keeping the world position, and the zeroed local values
        // then seat the stack exactly on the model's holder.
        t->SetLocalPosition(engine::Vector3::Zero());
        t->SetLocalRotation(engine::Quaternion::Identity());
    }
    AttachJetpack(graphics->JetpackHolderTransform());
    playerAnimator = graphics->Animator();
    leftFootTransform = graphics->LeftFoot();
    rightFootTransform = graphics->RightFoot();

    if (engine::Animator* animator = playerAnimator.Get()) {
        for (const char* name : kDrivenParameters)
            if (!animator->HasParameter(name))
                engine::Log::WarningF("[Player]: The skin's animator has no parameter '{}'", name);
        // FISHING_LAYER is an index, so a count equal to it is already one layer short.
        if (animator->LayerCount() <= FISHING_LAYER)
            engine::Log::WarningF("[Player]: The skin's animator has {} layers, not 4", animator->LayerCount());
    }
    // Riding on: the new model stands on the board at once.
    if (HoverboardBehavior* board = hoverboard.Get()) {
        if (engine::Animator* animator = playerAnimator.Get()) {
            // The weights are set directly, without a fade, since the new model has no earlier
            // pose to blend from.
            animator->SetLayerWeight(ON_FOOT_LAYER, 0.0f);
            animator->SetLayerWeight(HOVERBOARD_LAYER, 1.0f);
            if (isCarrying) SetAnimatorBool(IS_CUTTING, true);
            animator->Play(isCarrying ? CARRY_RIDE_STATE : HOVERBOARD_MOVEMENT_STATE, HOVERBOARD_LAYER);
        }
        board->ResetFloatingAnimation(isCarrying);
        // Stops here so that the carrying state on foot below is not played over the ride.
        return;
    }
    // Carrying on: the new model picks the stack up at once.
    if (isCarrying) {
        if (engine::Animator* animator = playerAnimator.Get()) animator->Play(CARRYING_STATE);
        // UpdateCarrying reacts only to changes and would not tell the new animator about a load
        // picked up earlier.
        SetAnimatorBool(IS_CUTTING, true);
    }
}

void PlayerBehavior::AttachJetpack(engine::Transform* holder) {
    engine::Transform* pack = jetpackTransform.Get();
    // A model without a holder leaves the pack where it is, directly under the player after a
    // change of skin.
    if (!pack || !holder) return;
    pack->SetParent(holder, false);
    pack->SetLocalPosition(engine::Vector3::Zero());
    pack->SetLocalRotation(engine::Quaternion::Identity());
}

void PlayerBehavior::SetSize(float size) {
    if (PlayerGraphics* graphics = playerGraphics.Get())
        graphics->GetTransform()->SetLocalScale(engine::Vector3::One() * size);
}

// A parameter the skin does not have is skipped in silence; AttachGraphics has already warned
// about it.
void PlayerBehavior::SetAnimatorBool(const char* name, bool value) {
    engine::Animator* animator = playerAnimator.Get();
    if (animator && animator->HasParameter(name)) animator->SetBool(name, value);
}

void PlayerBehavior::SetAnimatorFloat(const char* name, float value) {
    engine::Animator* animator = playerAnimator.Get();
    if (animator && animator->HasParameter(name)) animator->SetFloat(name, value);
}

// Shifts weight from one animator layer to another so that the two always add up to 1: a quarter
// of the way in they stand at 0.75 and 0.25. `onComplete` runs after the fade, or before this
// method returns when there is no fade.
void PlayerBehavior::CrossFadeLayers(int fadeOut, int fadeIn, float duration, std::function<void()> onComplete) {
    // Two fades at once would write opposing weights to the same layers.
    if (layersTweenCase && !layersTweenCase->isCompleted) layersTweenCase->Kill();
    layersTweenCase = nullptr;
    // Bound to the animator of this moment; once that one is gone after a change of skin, the fade
    // has no effect.
    engine::Ref<engine::Animator> target = playerAnimator;
    const auto apply = [target, fadeOut, fadeIn](float t) {
        if (engine::Animator* animator = target.Get()) {
            animator->SetLayerWeight(fadeOut, 1.0f - t);
            animator->SetLayerWeight(fadeIn, t);
        }
    };
    // Written as a negation so that a duration that is not a number also takes the immediate path.
    if (!(duration > 0.0f) || !Tween::Instance()) {
        apply(1.0f);
        if (onComplete) onComplete();
        return;
    }
    // Sets the starting weights now and does not wait for the tween's first update.
    apply(0.0f);
    layersTweenCase = Tween::DoFloat(0.0f, 1.0f, duration, apply);
    if (layersTweenCase && onComplete) layersTweenCase->OnComplete(std::move(onComplete));
}

void PlayerBehavior::OnHoverboardAlmostHidden() {
    CrossFadeLayers(HOVERBOARD_LAYER, ON_FOOT_LAYER, 0.1f);
    // Called as soon as the short fade has been started, not when it ends.
    onHoverboardHidden();
}

void PlayerBehavior::LeftFootParticle() { Footprint(leftFootTransform.Get()); }
void PlayerBehavior::RightFootParticle() { Footprint(rightFootTransform.Get()); }

void PlayerBehavior::Footprint(engine::Transform* foot) {
    // Steps mark the ground only when running on foot. The run clip's events can still arrive in
    // the other states, so they are filtered here.
    if (!isRunning || isFlying || hoverboard.Get()) return;
    // An effect kind the scene does not have leaves no footprints (and no log per step).
    if (!ParticlesController::GetRegisteredParticle(stepParticleHash)) return;
    engine::Transform* t = GetTransform();
    // Uses the player's own position when the model names no foot, and sets the print slightly
    // behind so it does not appear ahead of the step.
    const engine::Vector3 at = (foot ? foot->Position() : t->Position()) - t->Forward() * FOOTPRINT_BACK_SHIFT;
    if (ParticleCase* step = ParticlesController::PlayParticle(stepParticleHash)) step->SetPosition(at);
}

void PlayerBehavior::DisableAgent() {
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

// Does not switch the agent on itself; that happens in OnNavMeshUpdated, which the initialiser
// calls.
void PlayerBehavior::EnableAgent() { NavMeshInitialiser::InvokeOrSubscribe(this); }

void PlayerBehavior::OnNavMeshUpdated() {
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
}

// --- Paying --------------------------------------------------------------------------------

void PlayerBehavior::PayingStep() {
    if (buyingPoints.empty()) return;

    // Points arm by standing still alone: a point with nothing left to pay completes
    // without money.
    if (!isRunning)
        for (const auto& r : buyingPoints)
            if (BuyingPoint* p = r.Get()) p->ActivateBuyingPoint();

    // Read once per frame, then kept up to date by PayInto through its reference, so several
    // points share the same dwindling sum.
    std::int32_t money = CurrenciesController::Get(Currency::Type::Money);
    if (money <= 0)
        for (const auto& r : buyingPoints)
            if (BuyingPoint* p = r.Get()) p->SetIsSpending(false);
    // Comes after the arming above, so a pause holds back payments but not the activation of
    // points.
    if (isPurchasePaused) return;

    // A completing point unregisters itself (and may respawn or offer others) inside the
    // payment, so the walk goes over this frame's list and checks each point is still
    // registered before paying it.
    const std::vector<engine::Ref<BuyingPoint>> points = buyingPoints;
    for (const auto& r : points) {
        BuyingPoint* p = r.Get();
        // Skips points that have gone, are not yet armed or are already bought.
        if (!p || !p->isPurchaseActive || p->IsBought()) continue;
        const bool registered = std::any_of(buyingPoints.begin(), buyingPoints.end(),
                                            [p](const engine::Ref<BuyingPoint>& x) { return x.Get() == p; });
        if (registered) PayInto(*p, money);
    }
}

// Pays one frame's slice into a point and takes it off the list once it is bought. `money` is both
// read and updated, so the next point sees what is left.
void PlayerBehavior::PayInto(BuyingPoint& point, std::int32_t& money) {
    const std::int32_t left = point.AmountLeft();
    std::int32_t amount = 0;
    // With nothing left to pay, the amount stays 0 and Spend is still called, which gives the
    // point its chance to complete.
    if (left > 0) {
        if (money <= 0) return;
        // Rounds up so that small costs still make progress: with 30 slices, for example, a cost
        // of 100 pays ceil(3.33) = 4 per frame.
        amount = static_cast<std::int32_t>(std::ceil(static_cast<float>(point.cost) / PAYMENT_SLICES));
        if (amount < 1) amount = 1;
        // Limits the slice to what is owed and what the player has: a slice of 4 with 2 left to
        // pay and 50 in hand becomes 2.
        amount = std::min({amount, left, money});
        point.SetIsSpending(true);
        if (IPaymentEffects* effects = Collaborator<IPaymentEffects>::Get())
            effects->OnMoneyPaid(point, amount, Position() + engine::Vector3::Up() * MONEY_PARTICLE_HEIGHT);
    }
    // Spend can complete the point and even destroy it, so `point` must not be used afterwards
    // except through this reference.
    engine::Ref<BuyingPoint> alive(&point);
    point.Spend(amount);
    if (amount > 0) {
        CurrenciesController::Substract(Currency::Type::Money, amount, true);
        // Fetched again and not subtracted locally, because completing a point or changing the
        // currency may have altered the balance in other ways.
        money = CurrenciesController::Get(Currency::Type::Money);
    }
    BuyingPoint* p = alive.Get();
    if (!p || !p->IsBought()) return;
    // Searched for again because the point may have removed itself during Spend, and old iterators
    // would no longer be valid.
    auto it = std::find_if(buyingPoints.begin(), buyingPoints.end(),
                           [p](const engine::Ref<BuyingPoint>& x) { return x.Get() == p; });
    if (it != buyingPoints.end()) buyingPoints.erase(it);
    p->SetIsSpending(false);
}

// --- Jetpack flight ------------------------------------------------------------------------

bool PlayerBehavior::IsOverWater(engine::Vector3 position) {
    // Only whether a water area lies within reach matters; the hit itself is not used.
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(position, WATER_SAMPLE_DISTANCE, WATER_AREA_MASK, hit);
}

bool PlayerBehavior::OverWaterHere(engine::Vector3 position) {
    // The build count belongs to the key because a rebuilt mesh can change the answer for a player
    // who has not moved.
    const int build = engine::NavMesh::BuildCount();
    // The mesh is sampled again only after a move or a rebuild, which makes standing still cheap.
    if (waterSample.build != build || !engine::SameBits(waterSample.position, position))
        waterSample = {position, build, IsOverWater(position)};
    return waterSample.overWater;
}

engine::AudioSource* PlayerBehavior::FootstepSource() const {
    return footstepsAudioCase ? footstepsAudioCase->Source() : nullptr;
}

engine::AudioSource* PlayerBehavior::JetpackSource() const {
    return jetpackAudioCase ? jetpackAudioCase->Source() : nullptr;
}

void PlayerBehavior::FlightStep() {
    // Water is ignored while riding. Once the board is gone, the next call starts a flight if the
    // player is over water.
    if (hoverboard.Get()) return;
    const bool overWater = OverWaterHere(GetTransform()->Position());
    if (overWater && !isFlying) StartFlight();
    else if (!overWater && isFlying) StopFlight();
}

void PlayerBehavior::SetStreamsActive(bool active) {
    for (WaterStreamBehavior* stream : {stream1.Get(), stream2.Get()})
        if (stream) stream->SetIsActive(active);
}

void PlayerBehavior::StartFlight() {
    isFlying = true;
    SetAnimatorBool(IS_FLYING, true);
    // A shrink left over from the last landing would hide the pack at its end, in the middle of
    // the new flight.
    if (jetpackCase && !jetpackCase->isCompleted) jetpackCase->Kill();
    jetpackCase = nullptr;
    // Switched on before the growth starts, since StopFlight leaves the object inactive.
    if (engine::Transform* pack = jetpackTransform.Get()) pack->GetGameObject()->SetActive(true);
    SetStreamsActive(true);
    if (engine::Transform* look = jetpackGraphics.Get()) {
        jetpackCase = TweenExtensions::DOScale(look, 1.0f, JETPACK_SCALE_TIME);
        if (jetpackCase) jetpackCase->SetEasing(Ease::Type::SineOut);
    }
    if (engine::AudioSource* jet = JetpackSource(); jet && !jet->Clip().empty()) jet->Play();
    // Steps are silent in the air even while the player is still running.
    if (engine::AudioSource* steps = FootstepSource()) steps->Stop();
}

void PlayerBehavior::StopFlight() {
    isFlying = false;
    SetAnimatorBool(IS_FLYING, false);
    SetStreamsActive(false);
    // A growth still under way would pull the scale up against the shrink started below.
    if (jetpackCase && !jetpackCase->isCompleted) jetpackCase->Kill();
    jetpackCase = nullptr;
    if (engine::Transform* look = jetpackGraphics.Get()) {
        // The callback holds its own reference, so it still works out whether the pack exists
        // without needing the player.
        engine::Ref<engine::Transform> pack = jetpackTransform;
        jetpackCase = TweenExtensions::DOScale(look, 0.0f, JETPACK_SCALE_TIME);
        if (jetpackCase)
            jetpackCase->SetEasing(Ease::Type::SineIn)->OnComplete([pack] {
                // The pack is hidden only when the shrink is over, so that the shrinking can be
                // seen.
                if (engine::Transform* t = pack.Get()) t->GetGameObject()->SetActive(false);
            });
    } else if (engine::Transform* pack = jetpackTransform.Get()) {
        // With no graphics to shrink, the pack goes off immediately.
        pack->GetGameObject()->SetActive(false);
    }
    if (engine::AudioSource* jet = JetpackSource()) jet->Stop();
    // Back on the quay: the steps sound again while running.
    if (engine::AudioSource* steps = FootstepSource(); steps && isRunning && !steps->Clip().empty()) steps->Play();
}

// --- Hoverboard ----------------------------------------------------------------------------

float PlayerBehavior::HoverboardSpeedMultiplier() const {
    const HoverboardSettings* settings = hoverboardSettings.Get();
    // Needs both a board and its settings; otherwise the speed is the one on foot.
    return hoverboard.Get() && settings ? settings->speedMultiplier : 1.0f;
}

void PlayerBehavior::ActivateHoverboard() {
    if (PlayerBehavior* p = playerBehavior.Get()) p->SpawnHoverboard();
}

void PlayerBehavior::DisableHoverboard() {
    if (PlayerBehavior* p = playerBehavior.Get()) p->HideHoverboard();
}

bool PlayerBehavior::DevHoverboard() {
    PlayerBehavior* p = playerBehavior.Get();
    return p && p->IsHoverboardActive();
}

void PlayerBehavior::SetDevHoverboard(bool on) {
    PlayerBehavior* p = playerBehavior.Get();
    // Asking for the state already in force does nothing; without this test, switching on twice
    // would replace the present board with a new one.
    if (!p || on == p->IsHoverboardActive()) return;
    if (on) p->SpawnHoverboard();
    else p->HideHoverboard();
}

void PlayerBehavior::SpawnHoverboard() {
    // Activating again during a ride replaces the board, so the old one is switched off at once
    // and then destroyed.
    if (HoverboardBehavior* old = hoverboard.Get()) {
        engine::GameObject* board = old->GetGameObject();
        board->SetActive(false);
        if (engine::World* world = board->GetWorld()) world->Destroy(board);
    }
    hoverboard = nullptr;
    // A ride starting over water lands the player: the board does not fly.
    if (isFlying) StopFlight();
    // The board borrows the footstep source by changing its clip, so RunningStep can start and
    // stop the sound without knowing about the ride. HideHoverboard puts the footstep clip back.
    if (engine::AudioSource* steps = FootstepSource()) {
        steps->Stop();
        steps->SetClip(hoverboardSound);
        if (isRunning && !hoverboardSound.empty()) steps->Play();
    }
    const HoverboardSettings* settings = hoverboardSettings.Get();
    if (!settings || !settings->hoverboardPrefab) {
        engine::Log::Error("[Player]: The hoverboard settings have no board");
        return;
    }
    engine::GameObject* instance = engine::Instantiate(settings->hoverboardPrefab, GetTransform());
    if (!instance) return;
    engine::Transform* t = instance->GetTransform();
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3::One());
    instance->SetActive(true);
    hoverboard = instance->GetComponent<HoverboardBehavior>();
    if (!hoverboard.Get())
        engine::Log::ErrorF("[Player]: The board '{}' has no HoverboardBehavior", settings->hoverboardPrefab.Path());
    // UpdateCarrying speaks to the board only on a change, so a new board has to be told about a
    // load already carried.
    if (HoverboardBehavior* board = hoverboard.Get()) board->SetCarrying(isCarrying);
    // Brings in the riding layer gradually, and OnHoverboardAlmostHidden makes the opposite fade.
    CrossFadeLayers(ON_FOOT_LAYER, HOVERBOARD_LAYER, HOVERBOARD_LAYERS_TIME);
    if (engine::Animator* animator = playerAnimator.Get(); animator && animator->HasParameter(HOVERBOARD_TRIGGER))
        animator->SetTrigger(HOVERBOARD_TRIGGER);
}

// Ends the ride: the animator and the board are told first, then the footstep sound is restored,
// and the reference is dropped near the end. The layers fade back in OnHoverboardAlmostHidden,
// called from here only when the skin lacks the ride's trigger.
void PlayerBehavior::HideHoverboard() {
    if (engine::Animator* animator = playerAnimator.Get(); animator && animator->HasParameter(RUN_TRIGGER))
        animator->SetTrigger(RUN_TRIGGER);
    if (HoverboardBehavior* board = hoverboard.Get()) board->Hide();
    if (engine::AudioSource* steps = FootstepSource()) {
        // Stopped before the clip is swapped, so the step sound begins from its own start.
        steps->Stop();
        steps->SetClip(footstepSound);
    }
    if (isRunning) {
        if (isFlying) {
            if (engine::AudioSource* jet = JetpackSource(); jet && !jet->Clip().empty()) jet->Play();
        } else if (engine::AudioSource* steps = FootstepSource(); steps && !steps->Clip().empty()) {
            steps->Play();
        }
    }
    // From here on the speed multiplier is 1 again, footprints return and FlightStep looks for
    // water once more. The board was told to hide before this, as it cannot be reached through the
    // player afterwards.
    hoverboard = nullptr;
    // A skin without the ride's clips sends no event near the board's end: on foot at once.
    engine::Animator* animator = playerAnimator.Get();
    if (!animator || !animator->HasParameter(HOVERBOARD_TRIGGER)) OnHoverboardAlmostHidden();
}

}  // namespace Brightwell::HarborFalcon
