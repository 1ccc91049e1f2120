/*
 * Registers the Platform type and defines its static flag, initially false.
 */
#include "game/startup/Platform.h"

ENGINE_DEFINE_TYPE(Platform, "Platform", engine::Behaviour)

bool Platform::isAmazon = false;
