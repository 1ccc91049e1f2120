#pragma once
// The autopilot's plays: how the autopilot (--autopilot) plays one kind of scene, as a child would.
//
// The autopilot is an input backend (Autopilot.h). Once per frame, at the start of the frame's input step and
// before the input system takes its snapshot, it asks every play in the list (Plays.cpp) whether it recognises
// the running scene and steps each one that does, in list order, with a PlayContext:
//   - scene: a read-only view of the running scene (objects, components, the story's waiting triggers, screen
//     positions). A play may read anything to decide, as a child looks at the screen, but never calls into game
//     code to win: everything it does goes through the hands.
//   - hands: synthetic input written into the device state, exactly as the touch screen, the keyboard and the
//     motion sensors would: taps (on a point or an object), drags over N frames, swipes, key presses and holds,
//     device acceleration, gyroscope readings and shakes. A gesture spans frames; the hands are shared by every
//     play stepped in a frame, so a play starts a gesture only while !hands.busy().
//   - Decide(text): logs one info line "autopilot: <play>: <text>" per decision and counts as progress.
//   - Progress(): the play got further without a decision to log (a hit, a pickup, a lap).
//   - Waiting(text): what the play is waiting for in this frame. When nothing in the scene moves on (no story
//     event passed, no scene loaded, no play reported progress) for Autopilot::kPatienceSeconds, the autopilot
//     gives up on the scene with an error naming every waiting trigger and every play's Waiting text, and the
//     player exits non-zero: a stuck story is a failure, not a hang.
//
// Writing a play: derive from AutopilotPlay in its own file under game/autopilot/plays/, define its factory
// (std::unique_ptr<AutopilotPlay> MakeXxxPlay()) there, and add it to the list in Plays.cpp. Plays are created
// once per run and Reset() on every scene load; keep what a play learns (cards seen, a robot chosen) in members.
// Random choices draw from the view's seed (the run's --seed), never from the game's random stream, so the
// autopilot does not change what the game draws.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {
class InputDevice;
class Runtime;
}  // namespace engine

namespace Tarnwick::StoryTime {
class StoryTimeController;
class StoryTimeSequence;
class StoryTimeTrigger;
}  // namespace Tarnwick::StoryTime

namespace autopilot {

// One story trigger that holds a running sequence in this frame.
struct WaitingTrigger {
  Tarnwick::StoryTime::StoryTimeController* controller = nullptr;
  Tarnwick::StoryTime::StoryTimeSequence* sequence = nullptr;
  Tarnwick::StoryTime::StoryTimeTrigger* trigger = nullptr;
  // "WaitForString \"next\"" and the like, for messages.
  std::string Describe() const;
  // The string the trigger waits for: the string of a WaitForString (or WaitForStringOrClick); "" for a
  // WaitForTrigger, which takes any string; none for the others (a count of strings, a timer, a game's state).
  std::optional<std::string> AwaitedString() const;
};

// What a play may read of the running scene.
class SceneView {
 public:
  SceneView(engine::Runtime& aRuntime, uint64_t aSeed, double aSceneSeconds, engine::Vector2 aScreenSize);

  // The running scene's name, the unscaled seconds since it was loaded, the run's seed and the screen in pixels.
  const std::string& name() const;
  double sceneSeconds() const { return sceneSeconds_; }
  uint64_t seed() const { return seed_; }
  engine::Vector2 screenSize() const { return screenSize_; }

  // Every live component of type T on an active object, in creation order; the first of them, or null.
  template <class T>
  std::vector<T*> All() const {
    return engine::FindObjectsOfType<T>();
  }
  template <class T>
  T* First() const {
    return engine::FindObjectOfType<T>();
  }
  // The active object with that name or path, or null.
  engine::GameObject* Find(std::string_view aName) const { return engine::GameObject::Find(aName); }

  // Where a tap on the object lands: the centre of its user-interface rectangle, else the centre of its 2D or
  // 3D collider (else its position) as the main camera shows it; none when it cannot be placed or falls outside
  // the screen.
  std::optional<engine::Vector2> ScreenPointOf(engine::GameObject* aObject) const;
  // A world point as the main camera shows it (none without a camera).
  std::optional<engine::Vector2> WorldToScreen(engine::Vector3 aWorld) const;

  // The trigger each running story sequence is held on now, controller by controller in creation order.
  std::vector<WaitingTrigger> WaitingTriggers() const;

 private:
  engine::Runtime& runtime_;
  uint64_t seed_;
  double sceneSeconds_;
  engine::Vector2 screenSize_;
};

// Synthetic fingers, keys and motion. Every call schedules a gesture that starts in the current frame and is
// written into the device frame by frame; gestures run one after another in the order they were asked for.
// Positions are screen pixels with y up.
class Hands {
 public:
  // A finger down on the point in this frame's step of the gesture and up in the next.
  void Tap(engine::Vector2 aScreen);
  // Taps where SceneView::ScreenPointOf places the object; false (nothing scheduled) when it has no place.
  bool TapObject(const SceneView& aScene, engine::GameObject* aObject);
  // A finger down at aFrom, moved in aFrames even steps to aTo, held there for a frame, then lifted.
  void Drag(engine::Vector2 aFrom, engine::Vector2 aTo, int aFrames);
  // A quick drag (a flick) in aFrames frames.
  void Swipe(engine::Vector2 aFrom, engine::Vector2 aTo, int aFrames = 6);
  // The key down for aFrames frames, then up.
  void PressKey(engine::KeyCode aKey, int aFrames = 1);
  // The key held down (or let go) until told otherwise.
  void HoldKey(engine::KeyCode aKey, bool aDown);
  // The device's acceleration in g, held until changed (at rest face up it is [0, 0, -1]).
  void SetAcceleration(engine::Vector3 aAcceleration);
  // The gyroscope's rotation rate (radians per second) and user acceleration (g), held until changed; also makes
  // the device report a gyroscope.
  void SetGyro(engine::Vector3 aRotationRate, engine::Vector3 aUserAcceleration = engine::Vector3(0.0f));
  // One shake of the device: a jolt over 1.5 g up, one down, then at rest again, over a few frames.
  void Shake();
  // Nothing for aFrames frames (a child's pause between two moves).
  void Rest(int aFrames);

  // A scheduled gesture has not finished yet.
  bool busy() const { return !steps_.empty(); }
  // Drops what is scheduled and lifts every finger the hands hold down (a new scene).
  void Release();

  // The autopilot's part: writes this frame's step of the gestures into the device.
  void Perform(engine::InputDevice& aDevice);

 private:
  // One frame's writes; a gesture is a run of steps.
  using Step = std::function<void(engine::InputDevice&)>;
  void Schedule(std::vector<Step> aSteps);
  int NextFinger();

  std::deque<Step> steps_;
  std::vector<int> fingersDown_;
  std::vector<engine::KeyCode> keysDown_;
  int nextFinger_ = 0;
};

// What a play is handed in each frame it is stepped.
class PlayContext {
 public:
  PlayContext(std::string_view aPlay, const SceneView& aScene, Hands& aHands)
      : scene(aScene), hands(aHands), play_(aPlay) {}

  const SceneView& scene;
  Hands& hands;

  // Logs "autopilot: <play>: <text>" and counts as progress.
  void Decide(std::string_view aText);
  // The play got further.
  void Progress() { progressed_ = true; }
  // What the play waits for in this frame (the last call of the frame counts).
  void Waiting(std::string aText) { waiting_ = std::move(aText); }

  bool progressed() const { return progressed_; }
  const std::string& waiting() const { return waiting_; }

 private:
  std::string_view play_;
  bool progressed_ = false;
  std::string waiting_;
};

class AutopilotPlay {
 public:
  virtual ~AutopilotPlay() = default;
  // A short name for the log ("story", "cards").
  virtual std::string_view Name() const = 0;
  // Whether the running scene is one this play plays (for example because it holds a given controller); asked
  // in every frame before Step.
  virtual bool Recognises(const SceneView& aScene) const = 0;
  // A scene was loaded: forget what belonged to the last one.
  virtual void Reset() {}
  // One frame's turn.
  virtual void Step(PlayContext& aContext) = 0;
};

}  // namespace autopilot
