/*
 * Runs a spawn loop in which one coroutine at a time waits, puts up a copy of the canister
 * template and sets spawnOK, which lets Update start the next. Hits raise the score until
 * scoreLimit ends the loop, while a separate timer goes on asking for hints. Awake must have
 * stored prevLow before Spawn first adjusts the waiting time.
 */
#include "game/minigames/GasController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/Canister.h"

ENGINE_DEFINE_TYPE(GasController, "GasController", engine::Behaviour)

void GasController::Describe(engine::TypeBuilder<GasController>& t) {
  t.Field("canister", &GasController::canister);
  t.Field("spawnFrequencyLow", &GasController::spawnFrequencyLow);
  t.Field("spawnFrequencyHigh", &GasController::spawnFrequencyHigh);
  t.Field("secondsTillVoCall", &GasController::secondsTillVoCall);
  t.Field("scoreLimit", &GasController::scoreLimit);
  t.Field("origin", &GasController::origin);
  t.Field("onComplete", &GasController::onComplete);
  t.Field("sideController", &GasController::sideController);
  t.Field("startController", &GasController::startController);
  t.Field("missController", &GasController::missController);
  t.Field("catchController", &GasController::catchController);
  t.Field("spawnOK", &GasController::spawnOK);
  t.Field("currentCallTime", &GasController::currentCallTime);
  t.Field("sortOrderCans", &GasController::sortOrderCans);
  t.Field("playerScore", &GasController::playerScore);
  t.Field("howMany", &GasController::howMany);
  t.Field("prevLow", &GasController::prevLow);
  t.Field("canisters", &GasController::canisters);
  t.Operation("onShot", &GasController::onShot);
}

void GasController::Send(const engine::Ref<Tarnwick::StoryTime::StoryTimeController>& aController,
                         const char* aValue) {
  // An unset controller is skipped, so a scene can leave out any of the four narrations.
  if (aController) aController->Trigger(aValue);
}

void GasController::Awake() {
  instance = this;
  // Keeps the authored lower bound, because Spawn raises spawnFrequencyLow in steps of this size.
  prevLow = spawnFrequencyLow;
}

void GasController::Start() { Send(startController, onStartString); }

void GasController::Update() {
  if (spawnOK && !cleared_) {
    // Lowered before the coroutine starts, so the next frame can't start a second one; Spawn
    // raises it again as its last step.
    spawnOK = false;
    spawning_ = StartCoroutine(Spawn());
  }
  currentCallTime += engine::Time::deltaTime();
  if (currentCallTime >= secondsTillVoCall) {
    currentCallTime = 0.0f;
    Send(sideController, voSideString);
  }
}

engine::Routine GasController::Spawn() {
  const float wait = engine::Random::Range(spawnFrequencyLow, spawnFrequencyHigh);
  co_await engine::WaitForSeconds(wait);
  // The last spawn point is never used.
  const int index = engine::Random::Range(0, static_cast<int>(origin.size()) - 1);
  engine::GameObject* point = index < static_cast<int>(origin.size()) ? origin[index].Get() : nullptr;
  // Returning here leaves spawnOK false, so Update starts no further spawn and the warning isn't
  // repeated.
  if (!canister || point == nullptr) {
    engine::Log::Warning("GasController on '" + gameObject()->name + "' has no canister or spawn point to use");
    co_return;
  }
  // The copy stands on the spawn point, unrotated, as its child: a canister's authored flight moves it
  // relative to where it came up.
  engine::GameObject* copy = engine::Instantiate(canister.Get(), point->transform());
  copy->transform()->localPosition = engine::Vector3(0.0f);
  copy->transform()->localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  copy->SetActive(true);  // the template waits hidden in the scene
  canisters.emplace_back(copy);

  if (auto* renderer = copy->GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = sortOrderCans;
  const Canister* can = copy->GetComponent<Canister>();
  // The crosshair is drawn one step above its own canister: a canister at 30 has its crosshair at
  // 31.
  if (engine::GameObject* crosshair = can ? can->target.Get() : nullptr) {
    if (auto* renderer = crosshair->GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = sortOrderCans + 1;
  }
  // From the default start of 30, the 28th canister is the first at order 3, and those after it
  // share that order.
  if (sortOrderCans > kLowestSortOrder) --sortOrderCans;

  ++howMany;
  // Every fifth canister raises the lower bound by its authored value, which lengthens the average
  // wait: a range of 1 to 3 seconds becomes 2 to 3 after five canisters and 3 to 3 after ten, then
  // stays there.
  if (howMany % 5 == 0) {
    engine::Log::Info("Adjusting speed!");
    if (spawnFrequencyLow < spawnFrequencyHigh) spawnFrequencyLow += prevLow;
  }
  spawnOK = true;
}

void GasController::onShot() {
  ++playerScore;
  if (playerScore % 2 == 1) Send(catchController, voCatchString);
  // The test is for equality so that clearing happens once, although canisters still up go on
  // scoring: with a limit of 15, the 16th hit only raises the score.
  if (playerScore == scoreLimit) {
    engine::Log::Info("Clear!");
    spawnFrequencyLow = 0.0f;
    spawnFrequencyHigh = 0.0f;
    cleared_ = true;
    // This ends a spawn that is still waiting; cleared_ alone would only keep Update from starting
    // another.
    StopCoroutine(spawning_);
    if (onComplete) onComplete->SetActive(true);
  }
}

void GasController::Forget(const engine::GameObject* aCanister) {
  std::erase_if(canisters, [&](const engine::Ref<engine::GameObject>& aLive) { return aLive.Get() == aCanister; });
}

// Each call sends the trigger, so the choice of one miss in four has to be made by the caller.
void GasController::OnMissed() { Send(missController, onMissString); }
