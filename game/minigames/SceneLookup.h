#pragma once
// Finding a scene object by name whether or not it is active: the mini-games look up their parts when they start,
// and some of those parts are hidden until their stage comes.

#include <string_view>

#include "engine/core/GameObject.h"

// The first object of the loaded scenes with that name, active or not; null when there is none.
engine::GameObject* FindIncludingInactive(std::string_view aName);
