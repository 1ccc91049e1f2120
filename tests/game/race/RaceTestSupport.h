#pragma once
// Shared by the race tests: a two-lane race built in code on a runtime with scripted input and 2D physics.
// The camera shows 2048 x 1536 pixels as 13.33 x 10 units, so the active band runs from x = -20 to x = 20.
// Lanes sit at y = 1 (top) and y = -1 (bottom); the player (tagged "Player", a 1 x 1 box) starts at x = -4.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/race/RaceController.h"
#include "game/race/RaceTypes.h"

namespace racetest {

inline constexpr double kDt = 1.0 / 60.0;

// A white square sprite of aUnits x aUnits world units (100 pixels a unit).
inline std::shared_ptr<engine::Sprite> SquareSprite(float aUnits) {
  const int pixels = static_cast<int>(aUnits * 10.0f);
  auto texture = std::make_shared<engine::Texture2D>(pixels, pixels);
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(pixels), float(pixels)}, {0.5f, 0.5f}, 10.0f);
}

struct RaceRig {
  engine::Runtime runtime;
  engine::InputSystem* input = nullptr;
  engine::GameObject* templates = nullptr;  // inactive holder of the templates
  engine::GameObject* raceObject = nullptr;
  RaceController* race = nullptr;
  engine::GameObject* player = nullptr;

  RaceRig() {
    Tarnwick::StoryTime::RegisterRaceTypes();
    engine::InstallContent(runtime, std::string(GEARLINGS_FIXTURES) + "/story");
    engine::InstallPhysics2D(runtime);
    input = &engine::InstallInput(runtime, {});
    engine::Screen::SetSize(2048, 1536);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    templates = engine::GameObject::Create("Templates");
    templates->SetActive(false);
    player = engine::GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({-6, 0, 0});
    player->AddComponent<engine::BoxCollider2D>();
    raceObject = engine::GameObject::Create("Race");
    raceObject->SetActive(false);
    race = raceObject->AddComponent<RaceController>();
    race->player = player;
    for (float y : {1.0f, -1.0f}) {
      engine::GameObject* lane = engine::GameObject::Create(y > 0 ? "TopLane" : "BottomLane");
      lane->transform()->SetPosition({0, y, 0});
      race->lanes.emplace_back(lane);
    }
  }

  // A template under the holder: a square sprite of aUnits with a box collider of the same size.
  engine::GameObject* Template(const std::string& aName, float aUnits, bool aCollider = true) {
    engine::GameObject* object = engine::GameObject::Create(aName, templates);
    object->AddComponent<engine::SpriteRenderer>()->sprite = SquareSprite(aUnits);
    if (aCollider) object->AddComponent<engine::BoxCollider2D>()->size = {aUnits, aUnits};
    return object;
  }

  // Five obstacle templates (0.5 units), one boost template and one chunk template of 10 units unless the test
  // set its own; then the race is created.
  void Start() {
    if (race->chunks.empty()) race->chunks.emplace_back(Template("Chunk", 10.0f, false));
    if (race->obstacles.empty()) {
      for (int i = 0; i < 5; ++i) race->obstacles.emplace_back(Template("Obstacle" + std::to_string(i), 0.5f));
    }
    if (!race->boostObject) race->boostObject = Template("Boost", 0.5f);
    raceObject->SetActive(true);
  }

  void Step(int aFrames = 1) {
    for (int i = 0; i < aFrames; ++i) runtime.Step(kDt);
  }

  // A rented obstacle of pool aPool put on the track at x in aLane, as the built-in spawner does.
  RaceObstacle* Place(int aPool, float aX, int aLane,
                      RaceObstacle::EntityType aType = RaceObstacle::EntityType::Obstacle) {
    RaceObstacle* entry = race->obstaclePools[static_cast<size_t>(aPool)].Rent();
    entry->type = aType;
    entry->lane = aLane;
    entry->entityObject->transform()->SetPosition({aX, aLane == 0 ? 1.0f : -1.0f, 0});
    race->spawnedObstacles.push_back(entry);
    return entry;
  }
};

}  // namespace racetest
