#pragma once
// Registers the start-up chain, the loading relay, the scene controllers and the small utilities (idempotent).

void RegisterStartupTypes();
