/*
 * Ties each object to a liveness token that may outlive it in references.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : token_(new LifeToken), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    token_->alive = false;
    token_->Release();
}

}  // namespace engine
