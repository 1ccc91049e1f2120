#pragma once
// Registers the race's components, records and story events (and the modules they stand on); idempotent.

namespace Tarnwick::StoryTime {

void RegisterRaceTypes();

}  // namespace Tarnwick::StoryTime
