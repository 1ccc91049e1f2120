#pragma once
// Registers the grown-ups' screens: gate, settings, how-to-play, credits, more-apps (called by RegisterMenuTypes).

void RegisterGrownUpsTypes();
