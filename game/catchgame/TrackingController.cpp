#include "game/catchgame/TrackingController.h"

ENGINE_DEFINE_TYPE(TrackingController, "TrackingController", engine::Behaviour)

void TrackingController::Describe(engine::TypeBuilder<TrackingController>& /*t*/) {}
