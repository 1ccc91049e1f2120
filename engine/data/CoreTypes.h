#pragma once

namespace engine {

// Makes Component, Behaviour and Transform known by name (idempotent).
void RegisterCoreTypes();

}  // namespace engine
