#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace kits {

// A list of listeners called in the order they were added. A listener may add or remove
// listeners while it runs: removed ones are skipped, added ones wait for the next raise.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        if (!listener) return 0;
        const int id = ++nextId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
        Compact();
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.id != 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].id == 0) continue;
            Listener copy = listeners_[i].fn;  // the listener may remove itself
            copy(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    int nextId_ = 0;
    int raising_ = 0;
};

}  // namespace kits
