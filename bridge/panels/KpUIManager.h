#pragma once

#include <any>
#include <map>
#include <typeindex>
#include <vector>

#include "bridge/panels/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace KPTOOL {

// The persistent manager of the kit's panels (the exit, star, account-deletion and guide
// panels), created from its template when the first scene starts. It announces the home
// screen, opens the banner, tops the money up in the kit's evaluation mode and watches the
// back key: the kit's own exit dialog when the kit has one; otherwise the panel that is open
// closes, and with none open the exit panel opens. Game code shows and hides panels by type.
class KpUIManager final : public engine::Component {
public:
    static constexpr int kEvaluationMoney = 999'999'999;
    static constexpr double kEvaluationDelay = 15.0;  // real seconds after start

    static KpUIManager* Inst() { return inst.Get(); }

    // Authored: the panels of the template.
    std::vector<engine::Ref<UIBase>> _uibase;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The registered panel of type T after its Show; null when T is not registered.
    template <class T>
    T* Show(const std::any& data = {}) {
        return dynamic_cast<T*>(Show(std::type_index(typeid(T)), data));
    }
    template <class T>
    void Hide() {
        Hide(std::type_index(typeid(T)));
    }
    template <class T>
    T* Panel() const {
        return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
    }
    UIBase* Show(std::type_index type, const std::any& data);
    void Hide(std::type_index type);
    UIBase* Find(std::type_index type) const;

    // The exit panel was opened by the back key and not dismissed yet.
    bool IsQuit() const { return _isQuit; }
    void SetIsQuit(bool quit) { _isQuit = quit; }

    // What the back key does, as a released back key does it.
    void OnBack();

    static void ResetForTests() { inst = nullptr; }

    template <class V>
    void Fields(V& v) {
        v("_uibase", _uibase);
    }

private:
    engine::Routine EvaluationTopUp();
    // The panel shown last that is still open and closes on the back key.
    UIBase* TopClosable() const;

    static inline engine::Ref<KpUIManager> inst;
    std::map<std::type_index, engine::Ref<UIBase>> DicUIPanel;
    // The panels in the order they were shown, for the back key.
    std::vector<engine::Ref<UIBase>> shownOrder;
    bool _isQuit = false;
};

}  // namespace KPTOOL
