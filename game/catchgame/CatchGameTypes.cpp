#include "game/catchgame/CatchGameTypes.h"

#include "game/catchgame/BezierCurve.h"
#include "game/catchgame/BezierPoint.h"
#include "game/catchgame/Shake.h"

void RegisterCatchGameTypes() {
  (void)Shake::StaticType();
  (void)BezierPoint::StaticType();
  (void)BezierPointAccessor::StaticType();
  (void)BezierCurve::StaticType();
}
