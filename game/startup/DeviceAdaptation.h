#pragma once
// Adapting to the device: a wider view on large screens, the lowest graphics quality on small memories, and a
// frame-rate meter over the last 30 frames.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class CameraAdjuster : public engine::Behaviour {
 public:
  ENGINE_TYPE(CameraAdjuster)
  static void Describe(engine::TypeBuilder<CameraAdjuster>& t);
  float orthoSizeAdj = 4.6f;
  int32_t fovAdj = 48;
  // Screens wider than 2048 pixels get the adjusted view size or field of view.
  void Start() override;
};

class Optimize : public engine::Behaviour {
 public:
  ENGINE_TYPE(Optimize)
  // Below 600 megabytes of memory: quality level 0.
  void Start() override;
};

class FPS : public engine::Behaviour {
 public:
  ENGINE_TYPE(FPS)
  static void Describe(engine::TypeBuilder<FPS>& t);
  static engine::Ref<FPS> instance;

  int32_t frameRate = 0;
  int32_t index = 0;
  std::vector<float> deltaTimes = std::vector<float>(30, 0.0f);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  int GetFrameRate() const { return frameRate; }
};
