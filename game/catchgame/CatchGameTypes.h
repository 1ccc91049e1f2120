#pragma once
// Registration of the catch game's components.

// Registers the camera shake, the Bezier paths and the catch game (idempotent).
void RegisterCatchGameTypes();
