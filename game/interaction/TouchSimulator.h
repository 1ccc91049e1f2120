#pragma once
// Desk aid: on a desktop without a touch screen the engine's desk mapping turns the mouse into fingers (the left
// button one finger, Left Ctrl adding a second one mirrored about the screen centre). This component mirrors
// those simulated fingers into its process-wide records and picks the cursor image that goes with them. Nothing
// in the running story reads it; the touch handler sees the simulated fingers as ordinary touches.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Texture2D.h"

namespace Tarnwick::StoryTime {

class TouchSimulator : public engine::Behaviour {
 public:
  ENGINE_TYPE(TouchSimulator)
  static void Describe(engine::TypeBuilder<TouchSimulator>& t);

  // One simulated finger.
  struct Finger {
    engine::Vector2 position{0.0f, 0.0f};  // screen pixels, y up
    engine::Vector2 offset{0.0f, 0.0f};    // from the mouse (zero for the finger under it)
    bool held = false;                     // in contact this frame
    int32_t fingerID = 0;
  };
  struct SimulatedTouch {
    Finger pairedFinger;
  };

  // No finger, one finger held, two fingers held.
  std::shared_ptr<engine::Texture2D> cursorNormal;
  std::shared_ptr<engine::Texture2D> cursorHighlight;
  std::shared_ptr<engine::Texture2D> cursorHeld;

  // Process-wide: this frame's simulated touches (none until the desk mapping is first seen in use), their count
  // (0 when there are none), the list being built, and how many simulated touches have begun in the run.
  static std::optional<std::vector<SimulatedTouch>> currentTouches;
  static int touchCount;
  static std::vector<SimulatedTouch> workingTouches;
  static int32_t touchNumber;

  // The cursor image for the desk pointer as it stands: held with one finger, highlighted with two.
  const std::shared_ptr<engine::Texture2D>& currentCursor() const;

  // Copies the desk mapping's fingers into the records; while the mapping is off the records stay as they are.
  void Update() override;
};

}  // namespace Tarnwick::StoryTime
