#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ai/BehaviorTask.h"
#include "engine/reflect/FieldReader.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

namespace bt_detail {

template <class T>
struct IsSharedVar : std::false_type {};
template <class T>
struct IsSharedVar<SharedVar<T>> : std::true_type {};

}  // namespace bt_detail

// Reads a task's parameters from the "params" object of its node. Every name the task visits
// must be there unless it is optional, and every name there must be one the task visits.
class TaskParamReader {
public:
    // `params` may be null (the node has no "params").
    TaskParamReader(const nlohmann::json* params, std::string path, LoadContext& ctx, std::string_view task)
        : params_(params), path_(std::move(path)), ctx_(ctx), task_(task) {}

    template <class F>
    void operator()(std::string_view name, F& field, BehaviorParam kind = BehaviorParam::Required) {
        if (ctx_.Failed()) return;
        if (std::find(seen_.begin(), seen_.end(), name) != seen_.end()) return;
        seen_.push_back(name);
        const nlohmann::json* value = nullptr;
        if (params_) {
            auto it = params_->find(name);
            if (it != params_->end()) value = &*it;
        }
        if (!value) {
            if (kind == BehaviorParam::Required) Missing(name);
            return;
        }
        const std::string at = JsonPathKey(path_, name);
        if constexpr (bt_detail::IsSharedVar<F>::value) {
            if (!value->is_string() || value->get_ref<const std::string&>().empty())
                return ctx_.Fail(at, "expected the name of a shared variable");
            field.SetName(value->get<std::string>());
        } else {
            field_detail::ReadValue(*value, field, at, ctx_);
        }
    }

    LoadContext& Context() { return ctx_; }
    // Fails on the first name in "params" that the task did not visit.
    void Finish();

private:
    void Missing(std::string_view name);
    const nlohmann::json* params_;
    std::string path_;
    LoadContext& ctx_;
    std::string_view task_;
    std::vector<std::string_view> seen_;
};

namespace bt_detail {

class ParamCollector {
public:
    template <class F>
    void operator()(std::string_view, F& field, BehaviorParam = BehaviorParam::Required) {
        fields.push_back(static_cast<const void*>(&field));
    }
    std::vector<const void*> fields;
};

class ParamCopier {
public:
    explicit ParamCopier(const std::vector<const void*>& src) : src_(src) {}
    template <class F>
    void operator()(std::string_view, F& field, BehaviorParam = BehaviorParam::Required) {
        if (next_ < src_.size()) field = *static_cast<const F*>(src_[next_++]);
    }

private:
    const std::vector<const void*>& src_;
    size_t next_ = 0;
};

template <class T>
concept HasParams = requires(T& t, TaskParamReader& r) {
    t.Fields(r);
};

}  // namespace bt_detail

// Task types by the name tree files use. Registration is explicit, like components.
class BehaviorTaskRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<BehaviorTask> (*create)();
        void (*read)(BehaviorTask& target, TaskParamReader& reader);
        // A new task for one tree instance with the parameters of the prototype.
        std::unique_ptr<BehaviorTask> (*clone)(const BehaviorTask& prototype);
    };

    // The same name with the same type again is a no-op; a clash is refused with an error.
    template <class T>
    static bool Register(std::string_view name) {
        static_assert(std::is_base_of_v<BehaviorTask, T>, "tasks derive from engine::BehaviorTask");
        static_assert(std::is_default_constructible_v<T>, "tasks need a default constructor");
        return Add(Entry{
            std::string(name),
            std::type_index(typeid(T)),
            []() -> std::unique_ptr<BehaviorTask> { return std::make_unique<T>(); },
            [](BehaviorTask& t, TaskParamReader& r) {
                if constexpr (bt_detail::HasParams<T>) static_cast<T&>(t).Fields(r);
                else (void)t, (void)r;
            },
            [](const BehaviorTask& proto) -> std::unique_ptr<BehaviorTask> {
                auto made = std::make_unique<T>();
                if constexpr (bt_detail::HasParams<T>) {
                    bt_detail::ParamCollector collect;
                    const_cast<T&>(static_cast<const T&>(proto)).Fields(collect);
                    bt_detail::ParamCopier copy(collect.fields);
                    made->Fields(copy);
                } else {
                    (void)proto;
                }
                return made;
            },
        });
    }

    static const Entry* Find(std::string_view name);
    static size_t Count();

private:
    static bool Add(Entry entry);
};

}  // namespace engine
