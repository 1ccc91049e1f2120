#pragma once
// Registers the menu and navigation components (idempotent).

void RegisterMenuTypes();
