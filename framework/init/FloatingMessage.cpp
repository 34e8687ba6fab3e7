/*
 * Plays one message at a time as a chain of tweens on a shared instance. Show cancels the running
 * chain, sets the text and waits a frame, then sizes the panel, pops the window in and starts a
 * hold timer that leads to FadeOut, which hides the window at the end. The cases go into
 * animation_, so KillAnimation can stop the chain at whatever stage it has reached. The callbacks
 * hold a Ref and look the message up again, since it may be destroyed between frames.
 */
#include "framework/init/FloatingMessage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

namespace {

engine::Ref<FloatingMessage> g_instance;

constexpr float kPopSeconds = 0.2f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kPopScale = 1.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTapFadeSeconds = 0.3f;
constexpr float kHoldFraction = 0.4f;

// The interface layer does not measure text yet; this stands in with average glyph widths
// (wide glyphs for CJK) so that the panel still grows with the message.
engine::Vector2 EstimateTextSize(const std::string& text, int fontSize) {
    // For example, "Hi" at font size 20 gives 2 * 20 * 0.55 = 22 wide and 20 * 1.2 = 24 high;
    // Layout then adds the default padding for a panel of 82 by 64.
    float lineWidth = 0, widest = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = c;
        size_t len = 1;
        // The lead byte of a UTF-8 sequence gives its length and its top bits; a plain ASCII byte
        // keeps length 1.
        if (c >= 0xF0) cp = c & 0x07u, len = 4;
        else if (c >= 0xE0) cp = c & 0x0Fu, len = 3;
        else if (c >= 0xC0) cp = c & 0x1Fu, len = 2;
        // The bound on i + k stops a sequence cut off at the end of the text from reading past it.
        for (size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += len;
        if (cp == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
            continue;
        }
        lineWidth += static_cast<float>(fontSize) * (cp >= 0x2E80 ? 1.0f : 0.55f);
    }
    // The last line has no newline after it, so it is compared here.
    widest = std::max(widest, lineWidth);
    return {widest, static_cast<float>(fontSize) * 1.2f * static_cast<float>(lines)};
}

}  // namespace

FloatingMessage* FloatingMessage::Instance() { return g_instance.Get(); }
void FloatingMessage::SetInstance(FloatingMessage* message) { g_instance = message; }
void FloatingMessage::ResetState() { g_instance = nullptr; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("FloatingMessage", &FloatingMessage::ResetState, engine::ProcessState::Services);
}  // namespace

void FloatingMessage::ShowMessage(const std::string& message, float duration) {
    FloatingMessage* instance = g_instance.Get();
    if (!instance) {
        engine::Log::Warning(
            "[Floating Message]: ShowMessage() method has called, but module isn't initialized! Add Floating Message "
            "module to Project Init Settings.");
        return;
    }
    instance->Show(message, duration);
}

bool FloatingMessage::IsAnimating() const {
    for (const auto& c : animation_)
        if (c && c->isActive) return true;
    return false;
}

void FloatingMessage::KillAnimation() {
    for (auto& c : animation_)
        if (c) c->Kill();
    animation_.clear();
}

void FloatingMessage::SetScale(float s) {
    if (engine::GameObject* w = window.Get()) w->GetTransform()->SetLocalScale({s, s, s});
}

void FloatingMessage::SetAlpha(float a) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(a);
}

void FloatingMessage::Hide() {
    if (engine::GameObject* w = window.Get()) w->SetActive(false);
}

void FloatingMessage::Layout() {
    engine::Text* text = messageText.Get();
    engine::RectTransform* rect = panel.Get();
    if (!text || !rect) return;
    rect->SetSizeDelta(EstimateTextSize(text->GetText(), text->FontSize()) + panelPadding);
}

void FloatingMessage::Show(const std::string& message, float duration) {
    // Cancels first, so an earlier message's hold timer can't fade out the new one.
    KillAnimation();
    if (engine::Text* text = messageText.Get()) text->SetText(message);

    // The cases outlive nothing: each step checks that the message still exists.
    engine::Ref<FloatingMessage> self(this);
    auto next = Tween::NextFrame([self, duration] {
        FloatingMessage* m = self.Get();
        if (!m) return;
        m->Layout();
        if (engine::GameObject* w = m->window.Get()) w->SetActive(true);
        m->SetAlpha(1);
        m->SetScale(0);
        auto pop = Tween::DoFloat(0, kPopScale, kPopSeconds, [self](float s) {
            if (FloatingMessage* f = self.Get()) f->SetScale(s);
        });
        pop->OnComplete([self] {
            FloatingMessage* f = self.Get();
            if (!f) return;
            // Settling starts only after the pop ends, so the two don't set the scale at once.
            f->animation_.push_back(Tween::DoFloat(kPopScale, 1, kSettleSeconds, [self](float s) {
                if (FloatingMessage* g = self.Get()) g->SetScale(s);
            }));
        });
        m->animation_.push_back(pop);
        // Counts from the start of the pop, not its end: a duration of 5 starts the fade after 0.4
        // * 5 = 2 seconds.
        auto hold = Tween::DelayedCall(kHoldFraction * duration, [self] {
            if (FloatingMessage* f = self.Get()) f->FadeOut(kFadeSeconds);
        });
        if (hold) m->animation_.push_back(hold);
    });
    animation_.push_back(next);
}

void FloatingMessage::FadeOut(float seconds) {
    engine::Ref<FloatingMessage> self(this);
    // Starts from the current opacity, so a tap during a fade goes on from there without a jump.
    const float from = canvasGroup ? canvasGroup->Alpha() : 1.0f;
    auto fade = Tween::DoFloat(from, 0, seconds, [self](float a) {
        if (FloatingMessage* f = self.Get()) f->SetAlpha(a);
    });
    fade->OnComplete([self] {
        if (FloatingMessage* f = self.Get()) f->Hide();
    });
    animation_.push_back(fade);
}

void FloatingMessage::OnPanelClick() {
    KillAnimation();
    FadeOut(kTapFadeSeconds);
}

}  // namespace Brightwell
