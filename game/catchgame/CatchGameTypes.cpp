#include "game/catchgame/CatchGameTypes.h"

#include "game/catchgame/Shake.h"

void RegisterCatchGameTypes() { (void)Shake::StaticType(); }
