#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// The slot of `type` in a table of 2^bits entries. Type records are aligned, so the low bits say
// nothing; a multiply spreads the rest.
inline std::size_t TypeSlot(const std::type_info* type, unsigned bits) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// Something about a component type worked out once and kept: the UI's walks ask the
// same questions of the same few dozen types every frame, and a cast per question costs more
// than the rest of a walk. One table per use; entries stay once made (open addressing), so two
// types that land on one slot do not keep pushing each other out. Main thread only.
template <class Value>
class TypeMemo {
public:
    // The value for `type`, made by `make()` the first time it is asked for.
    template <class Make>
    Value Get(const std::type_info* type, Make&& make) {
        size_t i = TypeSlot(type, kBits);
        for (size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) & (kSlots - 1)) {
            Entry& e = entries_[i];
            if (e.type == type) return e.value;
            if (!e.type) {
                e.value = make();
                e.type = type;
                return e.value;
            }
        }
        return make();  // more types than slots: the rest are worked out each time
    }

private:
    static constexpr size_t kBits = 9, kSlots = size_t{1} << kBits;
    struct Entry {
        const std::type_info* type = nullptr;
        Value value{};
    };
    Entry entries_[kSlots];
};

}  // namespace engine
