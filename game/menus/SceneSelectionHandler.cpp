/*
 * Eases the chapter list to the row of the navigation node the remote lands on. Start registers a
 * listener with the navigation controller; each node change goes to RefreshScrollRect, which looks
 * up the row's scroll position and starts the LerpScrollRect coroutine towards it. The
 * controller's inputAxisEnabled is false while that coroutine runs, so each way of ending it for
 * good has to set it back: the coroutine's own last step or OnDisable. UpdateScrollRect shares the
 * target in scrollCurrent but jumps there without easing.
 */
#include "game/menus/SceneSelectionHandler.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/menus/NavigationController.h"

ENGINE_DEFINE_TYPE(SceneSelectionHandler, "SceneSelectionHandler", engine::Behaviour)

engine::Ref<SceneSelectionHandler> SceneSelectionHandler::instance;

namespace {
// The scroll position that shows each row of the chapter list.
constexpr std::array<float, 8> kRowPositions{1.0f, 0.84f, 0.68f, 0.53f, 0.37f, 0.22f, 0.06f, 0.0f};

void SetAxisEnabled(bool aEnabled) {
  if (NavigationController* controller = NavigationController::instance.Get()) controller->inputAxisEnabled = aEnabled;
}
}  // namespace

void SceneSelectionHandler::Describe(engine::TypeBuilder<SceneSelectionHandler>& t) {
  t.Field("scrollRect", &SceneSelectionHandler::scrollRect);
  t.Field("scrollCurrent", &SceneSelectionHandler::scrollCurrent);
  t.Field("currentRow", &SceneSelectionHandler::currentRow);
  t.Field("isActive", &SceneSelectionHandler::isActive);
  t.Operation("UpdateScrollRect", &SceneSelectionHandler::UpdateScrollRect);
}

void SceneSelectionHandler::Awake() { instance = this; }

void SceneSelectionHandler::Start() {
  if (NavigationController* controller = NavigationController::instance.Get()) {
    controller->AddNodeChangeListener(this, [this](NavigationNode* aNode) { RefreshScrollRect(aNode); });
  }
}

void SceneSelectionHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void SceneSelectionHandler::OnDisable() {
  if (lerp_) SetAxisEnabled(true);
}

void SceneSelectionHandler::RefreshScrollRect(NavigationNode* aNewNode) {
  engine::Log::Info("RECIEVING NEW NODE!");
  NavigationController* controller = NavigationController::instance.Get();
  if (!isActive || controller == nullptr || controller->CurrentNode() == nullptr || aNewNode == nullptr) return;
  // A move within the same row leaves the scroll alone. currentRow starts at 0, so a first move to
  // another node of row 0 starts no scroll either.
  if (aNewNode->row == currentRow) return;
  currentRow = aNewNode->row;
  const int row = controller->CurrentNode()->row;
  // The range check guards the index into the eight entries: row 2 gives 0.68, while row 9 leaves
  // scrollCurrent at its earlier target.
  if (row >= 0 && row < int(kRowPositions.size())) scrollCurrent = kRowPositions[size_t(row)];
  engine::ScrollRect* scroll = scrollRect.Get();
  if (scroll == nullptr) return;
  // The running scroll is stopped first, or two coroutines would write the position in the same
  // frames. The new one starts from where the list stands now, so a change of direction midway
  // makes no jump.
  StopCoroutine(lerp_);
  lerp_ = StartCoroutine(LerpScrollRect(scroll, scroll->verticalNormalizedPosition(), scrollCurrent, 3.0f));
}

engine::Routine SceneSelectionHandler::LerpScrollRect(engine::Ref<engine::ScrollRect> aScroll, float aStartPosition,
                                                      float aEndPosition, float aSpeed) {
  SetAxisEnabled(false);
  float progress = 0.0f;
  // The reference is read again each frame, so the loop ends if the scroll rect goes away during
  // the wait, and the axis is still given back below.
  while (engine::ScrollRect* scroll = aScroll.Get()) {
    if (progress >= 1.0f) {
      scroll->SetVerticalNormalizedPosition(aEndPosition);
      break;
    }
    // At speed 3 and 0.1 s a frame, progress goes 0.3, 0.6, 0.9, 1.2. The clamp keeps the 1.2 from
    // overshooting the end, and the next pass writes the exact end position and leaves.
    progress += engine::Time::unscaledDeltaTime() * aSpeed;
    scroll->SetVerticalNormalizedPosition(aStartPosition +
                                          (aEndPosition - aStartPosition) * std::clamp(progress, 0.0f, 1.0f));
    co_await engine::WaitForNextFrame();
  }
  SetAxisEnabled(true);
}

void SceneSelectionHandler::UpdateScrollRect(int aDirection) {
  // From 0.84 a step down gives 0.34 and the next one stops at 0, since the result is held within
  // 0 and 1.
  scrollCurrent = aDirection <= 0 ? std::max(0.0f, scrollCurrent - 0.5f) : std::min(1.0f, scrollCurrent + 0.5f);
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(scrollCurrent);
}
