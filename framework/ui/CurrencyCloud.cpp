/*
 * Plays bursts of pooled icons that fade in at a source, scatter around it, pause and then shrink
 * into a target, with an optional caption that pops up and fades. Clouds live in the current
 * instance's array and a static map leads from name hash to array index, so registration has to
 * come before a spawn. The flight is a chain of tween callbacks that outlives the call, so they
 * carry references that can go null and a burst number that shows when they are out of date. The
 * arrival callback waits in the cloud until the first icon lands or the next burst recalls the
 * icons.
 */
#include "framework/ui/CurrencyCloud.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioController.h"
#include "framework/pool/PoolSettings.h"
#include "framework/save/StringHash.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

// Running this again rebuilds the map but keeps the pools already made. The hash alone is the key,
// so two different names that hash alike also count as duplicates, and the earlier entry wins.
void CurrencyCloud::Initialise() {
    currencyCloud_ = this;
    floatingCloudCasesLink_.clear();
    for (size_t i = 0; i < floatingCloudCases.size(); ++i) {
        const FloatingCloudCase& cloud = floatingCloudCases[i];
        const int32_t hash = StringToHash(cloud.name);
        if (floatingCloudCasesLink_.count(hash) != 0) {
            engine::Log::Error("Cloud " + cloud.name + " already registered!");
            continue;
        }
        if (!floatingCloudCases[i].pool && cloud.icon) {
            floatingCloudCases[i].pool =
                std::make_shared<Pool>(PoolSettings("FloatingCloud_" + cloud.name, PoolPrefab(cloud.icon), POOL_SIZE,
                                                    true, nullptr));
            floatingCloudCases[i].pool->Initialize();
        }
        // An index, unlike a pointer, survives a reallocation of the vector; lookups still check
        // it against the current size.
        floatingCloudCasesLink_.emplace(hash, i);
    }
}

namespace {

// The source's place in the target's own units, measured from the target's pivot.
engine::Vector2 OffsetFrom(const engine::RectTransform* source, const engine::RectTransform* target) {
    if (!source || !target) return {};
    const engine::Canvas* canvas = target->GetCanvas();
    // Screen distances are pixels, so they are divided by the canvas scale. At scale 2, a source
    // 200 pixels right of the target and 100 below it gives (100, -50).
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const engine::Vector2 d = (source->ScreenPosition() - target->ScreenPosition()) / scale;
    return {d.x, -d.y};  // screen rows grow downward, anchored positions upward
}

}  // namespace

// An active icon alone proves nothing, since the pool may have handed it out again for a newer
// burst. The burst number captured at spawn tells the two apart.
bool CurrencyCloud::IsCurrent(size_t index, int burst) {
    return currencyCloud_ && index < currencyCloud_->floatingCloudCases.size() &&
           currencyCloud_->floatingCloudCases[index].burst == burst;
}

void CurrencyCloud::SpawnCurrency(int32_t hash, engine::RectTransform* rectTransform,
                                  engine::RectTransform* targetTransform, int elementsAmount, const std::string& text,
                                  std::function<void()> onCurrencyHittedTarget) {
    auto it = floatingCloudCasesLink_.find(hash);
    if (!currencyCloud_ || it == floatingCloudCasesLink_.end() ||
        it->second >= currencyCloud_->floatingCloudCases.size()) {
        engine::Log::ErrorF("Cloud with hash {} isn't registered!", hash);
        return;
    }
    FloatingCloudCase& cloud = currencyCloud_->floatingCloudCases[it->second];
    // The icons of the previous burst are recalled; what it was carrying lands now.
    if (cloud.pool) cloud.pool->ReturnToPoolEverything();
    // The field is emptied before the call, so the old callback cannot be found there and run a
    // second time.
    if (auto previous = std::exchange(cloud.pendingArrival, nullptr)) previous();
    // From here on, callbacks holding the previous number fail IsCurrent and leave the reused
    // icons alone.
    const int burst = ++cloud.burst;
    if (!cloud.appearAudioClip.empty()) AudioController::PlaySound(cloud.appearAudioClip);

    // With zero or a negative amount no icon flies and the new callback is not kept, but the
    // caption below can still show.
    const int amount = std::max(0, elementsAmount);
    if (amount > 0) {
        // One callback per burst, run by the first icon home (or by a recall).
        auto arrival = std::make_shared<std::function<void()>>(std::move(onCurrencyHittedTarget));
        // The shared function is cleared as it is taken, so even copies of this lambda run it at
        // most once; an empty callback is simply passed over.
        cloud.pendingArrival = [arrival] {
            if (auto f = std::exchange(*arrival, nullptr)) f();
        };
        const engine::Vector2 start = OffsetFrom(rectTransform, targetTransform);
        engine::Ref<engine::RectTransform> target(targetTransform);
        const size_t index = it->second;
        for (int i = 0; i < amount; ++i) {
            engine::GameObject* icon = cloud.pool ? cloud.pool->GetPooledObject() : nullptr;
            engine::RectTransform* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) continue;
            // As a child of the target with centred anchors, the icon can end its flight at
            // anchored position zero, wherever the target sits on screen.
            if (targetTransform) icon->GetTransform()->SetParent(targetTransform->GetTransform(), false);
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition(start);
            icon->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
            // The previous flight shrank the icon to 0.3, so a reused one needs its full scale
            // back.
            icon->GetTransform()->SetLocalScale(engine::Vector3::One());
            engine::Image* image = icon->GetComponent<engine::Image>();
            if (image) {
                engine::Color c = image->GetColor();
                c.a = 0;
                image->SetColor(c);
                TweenExtensions::DOFade(image, 1.0f, 0.2f, true);
            }
            // The radius is in the target's units, like the start offset. Random durations of 0.6
            // to 0.8 seconds stagger the icons; with the 0.1 pause and the 0.5 flight they land
            // about 1.2 to 1.4 seconds after the spawn.
            const engine::Vector2 spread = start + engine::EffectsRandom::InsideUnitCircle() * cloud.cloudRadius;
            engine::Ref<engine::GameObject> self(icon);
            TweenExtensions::DOAnchoredPosition(rect, spread, engine::EffectsRandom::Range(0.6f, 0.8f), true)
                ->SetEasing(Ease::Type::CubicOut)
                ->OnComplete([self, target, index, burst] {
                    Tween::DelayedCall(
                        0.1f,
                        [self, target, index, burst] {
                            engine::GameObject* o = self.Get();
                            // The icon may have been destroyed, hidden or recalled during the
                            // scatter and the pause, so it is checked again before the second leg
                            // starts.
                            if (!o || !o->ActiveSelf() || !IsCurrent(index, burst)) return;
                            engine::RectTransform* r = o->GetComponent<engine::RectTransform>();
                            TweenExtensions::DOScale(o->GetTransform(), 0.3f, 0.5f, 0, true)
                                ->SetEasing(Ease::Type::ExpoIn);
                            TweenExtensions::DOAnchoredPosition(r, engine::Vector2{}, 0.5f, true)
                                ->SetEasing(Ease::Type::SineIn)
                                ->OnComplete([self, target, index, burst] {
                                    engine::GameObject* home = self.Get();
                                    if (!home || !home->ActiveSelf() || !IsCurrent(index, burst)) return;
                                    // The first icon home takes the callback out of the cloud;
                                    // later ones find it empty and go on to the bump below.
                                    if (currencyCloud_ && index < currencyCloud_->floatingCloudCases.size())
                                        if (auto f =
                                                std::exchange(currencyCloud_->floatingCloudCases[index].pendingArrival,
                                                              nullptr))
                                            f();
                                    if (engine::RectTransform* t = target.Get())
                                        TweenExtensions::DOPushScale(t->GetTransform(), engine::Vector3::One() * 1.2f,
                                                                     engine::Vector3::One(), 0.15f, 0.1f,
                                                                     Ease::Type::Linear, Ease::Type::Linear);
                                    // Hiding the icon also takes it out of the count that IconsOut
                                    // gives.
                                    home->SetActive(false);
                                });
                        },
                        true);
                });
        }
    }

    // The instance has one caption for its clouds, so a new text replaces one still showing.
    engine::Text* caption = currencyCloud_->floatingText.Get();
    if (caption && !text.empty()) {
        engine::GameObject* o = caption->GetGameObject();
        o->SetActive(true);
        caption->SetText(text);
        engine::Transform* t = o->GetTransform();
        t->SetLocalScale(engine::Vector3::Zero());
        if (targetTransform) t->SetParent(targetTransform->GetTransform(), false);
        if (auto* r = o->GetComponent<engine::RectTransform>())
            r->SetAnchoredPosition(OffsetFrom(rectTransform, targetTransform));
        // The last showing faded the label to zero alpha; without this it would stay invisible.
        engine::Color c = caption->GetColor();
        c.a = 1;
        caption->SetColor(c);
        engine::Ref<engine::Text> alive(caption);
        // The label grows for 0.3 seconds, then rises and fades together for 0.5, and is hidden
        // after about 0.8 in total.
        TweenExtensions::DOScale(t, 1.0f, 0.3f, 0, true)->SetEasing(Ease::Type::CubicOut)->OnComplete([alive] {
            engine::Text* label = alive.Get();
            if (!label) return;
            TweenExtensions::DOFade(label, 0.0f, 0.5f, true)->SetEasing(Ease::Type::ExpoIn);
            engine::Transform* lt = label->GetGameObject()->GetTransform();
            TweenExtensions::DOMove(lt, lt->Position() + engine::Vector3{0, 0.1f, 0}, 0.5f, true)
                ->SetEasing(Ease::Type::QuadIn)
                ->OnComplete([alive] {
                    if (engine::Text* l = alive.Get()) l->GetGameObject()->SetActive(false);
                });
        });
    }
}

// Counts active objects in the pool, so an icon still scattering or pausing is included. An
// unknown hash or a cloud with no pool gives 0.
int CurrencyCloud::IconsOut(int32_t hash) {
    const FloatingCloudCase* cloud = GetCloud(hash);
    if (!cloud || !cloud->pool) return 0;
    int out = 0;
    for (const auto& ref : cloud->pool->PooledObjects())
        if (const engine::GameObject* o = ref.Get(); o && o->ActiveSelf()) ++out;
    return out;
}

int32_t CurrencyCloud::StringToHash(const std::string& cloudName) { return GetLegacyHash(cloudName); }

CurrencyCloud* CurrencyCloud::Instance() { return currencyCloud_; }

// The pointer leads into the instance's vector, so it must not be kept across a change to that
// array.
const CurrencyCloud::FloatingCloudCase* CurrencyCloud::GetCloud(int32_t hash) {
    if (!currencyCloud_) return nullptr;
    auto it = floatingCloudCasesLink_.find(hash);
    if (it == floatingCloudCasesLink_.end() || it->second >= currencyCloud_->floatingCloudCases.size()) return nullptr;
    return &currencyCloud_->floatingCloudCases[it->second];
}

// An older owner going away after a newer one has initialised must not clear the newer one's
// registration, hence the comparison.
void CurrencyCloud::Release(const CurrencyCloud* owner) {
    if (currencyCloud_ != owner) return;
    currencyCloud_ = nullptr;
    floatingCloudCasesLink_.clear();
}

}  // namespace Brightwell
