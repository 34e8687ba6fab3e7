#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Brightwell {

namespace detail {

// What an event and its connections share: the connections outlive neither the listener list
// nor the event (they hold it weakly).
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};

}  // namespace detail

// One listener's place in an event. Disconnects when destroyed, so a listener that keeps its
// connection as a member stops hearing the event when it goes. Move-only.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (id_ == 0) return;
        if (std::shared_ptr<detail::EventCore> core = core_.lock()) core->Disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    // Still listening: neither disconnected nor outlived by its event.
    bool Connected() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::uint64_t id_ = 0;
};

// A notification with any number of listeners, called in the order they connected. A
// listener connects either through a Connection it keeps (ends when the connection goes) or
// bound to a scene object (ends when that object is destroyed). A listener may connect or
// disconnect listeners, itself included, while the event is being raised: the raise in
// progress keeps the list it started with. Not copyable. Main thread only.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The listener hears the event until the returned connection is destroyed or disconnected.
    [[nodiscard]] Connection Connect(Function listener) {
        if (!listener) return {};
        return Connection(core_, Add(nullptr, std::move(listener)));
    }
    // The listener hears the event until `owner` is destroyed.
    void Connect(const engine::Object& owner, Function listener) {
        if (listener) Add(owner.Token(), std::move(listener));
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = core_->list;  // this raise's own snapshot
        if (!list) return;
        bool ownerGone = false;
        for (const Entry& e : *list) {
            if (e.owner && !e.owner->alive) {
                ownerGone = true;
                continue;
            }
            e.fn(args...);
        }
        if (ownerGone) core_->DropDeadOwners();
    }
    void operator()(Args... args) const { Raise(args...); }

    // Listeners that still hear the event.
    std::size_t ListenerCount() const {
        const std::shared_ptr<const List> list = core_->list;
        if (!list) return 0;
        std::size_t n = 0;
        for (const Entry& e : *list) n += (!e.owner || e.owner->alive) ? 1 : 0;
        return n;
    }
    // Forgets every listener; their connections read as disconnected.
    void Clear() { core_->list = nullptr; }

private:
    // Holds the owner's liveness flag, not the owner.
    struct OwnerToken {
        engine::LifeToken* token = nullptr;
        explicit OwnerToken(engine::LifeToken* t) : token(t) {
            if (token) token->AddRef();
        }
        OwnerToken(const OwnerToken& o) : OwnerToken(o.token) {}
        OwnerToken& operator=(const OwnerToken&) = delete;
        ~OwnerToken() {
            if (token) token->Release();
        }
        engine::LifeToken* operator->() const { return token; }
        explicit operator bool() const { return token != nullptr; }
    };
    struct Entry {
        std::uint64_t id;
        OwnerToken owner;
        Function fn;
    };
    using List = std::vector<Entry>;

    struct Core final : detail::EventCore {
        std::shared_ptr<const List> list;
        std::uint64_t nextId = 0;

        void Disconnect(std::uint64_t id) override {
            if (!list) return;
            auto next = std::make_shared<List>();
            for (const Entry& e : *list)
                if (e.id != id) next->push_back(e);
            list = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
        }
        void DropDeadOwners() {
            if (!list) return;
            auto next = std::make_shared<List>();
            for (const Entry& e : *list)
                if (!e.owner || e.owner->alive) next->push_back(e);
            list = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
        }
    };

    std::uint64_t Add(engine::LifeToken* owner, Function listener) {
        auto next = core_->list ? std::make_shared<List>(*core_->list) : std::make_shared<List>();
        const std::uint64_t id = ++core_->nextId;
        next->push_back(Entry{id, OwnerToken(owner), std::move(listener)});
        core_->list = std::move(next);
        return id;
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace Brightwell
