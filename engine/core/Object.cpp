/*
 * Numbers objects from 1 and ends their Refs.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>()) {}

// Runs after derived destructors, so Refs still resolve during those unless MarkDead ran earlier.
Object::~Object() { MarkDead(); }

}  // namespace engine
