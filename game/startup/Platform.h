#pragma once
// The store the app is built for: the Google store, so the Amazon flag is false.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class Platform : public engine::Behaviour {
 public:
  ENGINE_TYPE(Platform)
  static bool isAmazon;
  static bool IsAmazon() { return isAmazon; }
};
