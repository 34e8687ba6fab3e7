#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"

namespace Brightwell {

// What a pool makes its instances from: an authored template file, or a live object (pools
// built in code and tests, or a template object placed in the scene). The live object wins
// when both are set.
struct PoolPrefab {
    engine::TemplateRef templateRef;
    engine::Ref<engine::GameObject> object;

    PoolPrefab() = default;
    PoolPrefab(std::nullptr_t) {}
    PoolPrefab(engine::TemplateRef t) : templateRef(std::move(t)) {}
    PoolPrefab(engine::GameObject* o) : object(o) {}
    PoolPrefab(engine::Ref<engine::GameObject> o) : object(std::move(o)) {}

    // The template is usable: a live object, or a template file that was read.
    bool IsSet() const { return static_cast<bool>(object) || static_cast<bool>(templateRef); }
    explicit operator bool() const { return IsSet(); }

    // A new instance below the parent (the active scene when none); null when unset or failed.
    engine::GameObject* Instantiate(engine::Transform* parent) const;
    // The template's own name (a template file's root object name).
    std::string Name() const;
};

}  // namespace Brightwell
