#pragma once
// On every template the spawn manager places: moves its object left at the race speed, frees it for its pool
// once past x = -10, and acts on the player's touch by its kind (crash, boost pickup, automatic boost, gauge).

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class RaceObstacleScript : public engine::Behaviour {
 public:
  ENGINE_TYPE(RaceObstacleScript)
  static void Describe(engine::TypeBuilder<RaceObstacleScript>& t);

  enum class ObstacleType : int32_t { obstacle = 0, boost = 1, autoBoost = 2, fillGauge = 3 };

  // Where an object leaves the track and goes back to its pool.
  static constexpr float kLeaveX = -10.0f;

  ObstacleType obstacleType = ObstacleType::obstacle;
  float speed = 0.0f;

  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& aCollision) override;
  void OnTriggerEnter2D(engine::Collider2D* aOther) override;

 private:
  static float RaceSpeed();
  void OnContact(engine::GameObject* aOther);
};
