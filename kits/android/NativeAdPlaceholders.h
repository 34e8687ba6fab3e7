#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kits {

// What the desktop shows where a phone's kit draws a native advert: a plain rectangle with
// the position's name, over the whole game, at the pixel rectangle the game asked for (origin
// top left, y downward). It takes no touches. Opening a position again moves its rectangle;
// closing removes it.
class NativeAdPlaceholders {
public:
    static constexpr const char* kObjectPrefix = "Kit native advert ";
    static constexpr int kSortingOrder = 1000;

    void Open(const std::string& position, int width, int height, int x, int y);
    void Close(const std::string& position);
    bool IsOpen(const std::string& position) const;
    // The object drawn for the position; null when it is closed.
    engine::GameObject* Find(const std::string& position) const;

private:
    std::map<std::string, engine::Ref<engine::GameObject>> shown_;
};

}  // namespace kits
