/*
 * Keeps a page's displayed flag in step with its canvas and object when it opens or closes, while
 * Unload changes only the flag and leaves the rest to the page's Hide.
 */
#include "framework/ui/UIPage.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UIController.h"

namespace Brightwell {

void UIPage::CacheComponents() { canvas_ = GetComponent<engine::Canvas>(); }

void UIPage::Unload() {
    // Cleared first, so Hide already sees the page as closed.
    isPageDisplayed_ = false;
    Hide();
}

void UIPage::EnableCanvas() {
    isPageDisplayed_ = true;
    if (engine::Canvas* c = canvas_.Get()) c->SetEnabled(true);
    if (engine::GameObject* go = GetGameObject()) go->SetActive(true);
}

void UIPage::DisableCanvas() {
    isPageDisplayed_ = false;
    if (engine::Canvas* c = canvas_.Get()) c->SetEnabled(false);
    if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
    // A window that closes gives the touches back to the game screen.
    UIController::SetGameUIInputState(true);
}

}  // namespace Brightwell
