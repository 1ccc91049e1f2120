#pragma once
// Elements that respond to the pointer and to the remote: Selectable (interactable, the pressed and selected
// looks), Button (persistent onClick calls), EventTrigger (calls on press and on release, for held buttons), Slider (a
// clamped value with a fill), ScrollRect (a vertically scrolled content).

#include "engine/core/Component.h"
#include "engine/data/PersistentCalls.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  ENGINE_TYPE(Selectable)
  static void Describe(TypeBuilder<Selectable>& t);

  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable itself and under no canvas group that forbids interaction.
  bool IsInteractable() const;
  // The tint for the graphics of this element: disabled, pressed, selected or normal.
  Color CurrentTint() const;

  // Called by the event system.
  virtual void OnPointerDown(const Vector2& /*aScreen*/) {}
  virtual void OnPointerDrag(const Vector2& /*aScreen*/) {}
  virtual void OnPointerUp(bool /*aOverElement*/) {}
  virtual void OnSubmit() {}
  void SetPressed(bool aPressed) { pressed_ = aPressed; }
  bool pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  ENGINE_TYPE(Button)
  static void Describe(TypeBuilder<Button>& t);

  PersistentCalls onClick;

  // Runs onClick when the button is interactable.
  void Press();
  void OnPointerUp(bool aOverElement) override;
  void OnSubmit() override { Press(); }
};

// A press-and-hold element: onPointerDown runs when the pointer goes down on it, onPointerUp when that pointer
// is lifted, wherever it is then.
class EventTrigger : public Selectable {
 public:
  ENGINE_TYPE(EventTrigger)
  static void Describe(TypeBuilder<EventTrigger>& t);

  PersistentCalls onPointerDown;
  PersistentCalls onPointerUp;

  void OnPointerDown(const Vector2& aScreen) override;
  void OnPointerUp(bool aOverElement) override;
};

class Slider : public Selectable {
 public:
  ENGINE_TYPE(Slider)
  static void Describe(TypeBuilder<Slider>& t);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  // Stretched from the left edge to the value's position.
  Ref<RectTransform> fillRect;
  PersistentCalls onValueChanged;

  // Always within [minValue, maxValue], rounded when wholeNumbers is set.
  float value() const { return Clamp(value_); }
  // Clamps, updates the fill and calls onValueChanged when the value changes.
  void SetValue(float aValue);
  // The same without calling onValueChanged (loading, copying).
  void SetValueWithoutNotify(float aValue);
  float normalizedValue() const;
  void SetNormalizedValue(float aValue);

  void Start() override { UpdateFill(); }
  void OnPointerDown(const Vector2& aScreen) override { OnPointerDrag(aScreen); }
  void OnPointerDrag(const Vector2& aScreen) override;

 private:
  float Clamp(float aValue) const;
  void UpdateFill();
  float value_ = 0.0f;
};

class ScrollRect : public Behaviour {
 public:
  ENGINE_TYPE(ScrollRect)
  static void Describe(TypeBuilder<ScrollRect>& t);

  Ref<RectTransform> content;
  bool vertical = true;

  // 1 shows the top of the content, 0 its bottom; computed from where the content is.
  float verticalNormalizedPosition() const;
  // Moves the content (clamped to 0..1); kept until Start when the content cannot be laid out yet.
  void SetVerticalNormalizedPosition(float aPosition);

  void Start() override;
  void BeginDrag(const Vector2& aScreen);
  void Drag(const Vector2& aScreen);

 private:
  // Moves the content by screen pixels, staying within its ends.
  void MoveContent(float aScreenDy);
  float pending_ = 1.0f;
  Vector2 lastDrag_{0, 0};
};

}  // namespace engine
