#pragma once
// Registration of the catch game's components.

// Registers the camera shake (idempotent).
void RegisterCatchGameTypes();
