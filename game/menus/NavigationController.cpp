/*
 * Keeps the current menu and node of a remote-driven grid and finds the node a move lands on.
 * SelectMenu sets the menu, then its borders, then the starting node, since GetNode depends on the
 * first two. GetNode tries the exact place and hands a miss to GetAlternateNode, which looks along
 * the move and then beside it; most dead ends return the current node, so the selection stays put.
 * LateUpdate compares the current node with the one last highlighted, and so also catches changes
 * that SelectMenu makes without telling listeners.
 */
#include "game/menus/NavigationController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

ENGINE_DEFINE_TYPE(NavigationController, "NavigationController", engine::Behaviour)

engine::Ref<NavigationController> NavigationController::instance;

namespace {

// How fast the highlight grows and shrinks: an eighth of a second.
constexpr float kHighlightSpeed = 8.0f;

std::string NodeText(const NavigationNode& aNode) {
  return aNode.gameObject()->name + " - " + std::to_string(aNode.row) + " - " + std::to_string(aNode.column);
}

// The comparisons are strict, so the starting place never counts as its own neighbour: up from (2,
// 1) accepts (3, 1) and (5, 1) but not (2, 1).
bool InLine(const NavigationCoords& aFrom, const NavigationCoords& aNode, Direction aDirection) {
  switch (aDirection) {
    case Direction::up:
      return aNode.column == aFrom.column && aNode.row > aFrom.row;
    case Direction::down:
      return aNode.column == aFrom.column && aNode.row < aFrom.row;
    case Direction::left:
      return aNode.row == aFrom.row && aNode.column < aFrom.column;
    case Direction::right:
      return aNode.row == aFrom.row && aNode.column > aFrom.column;
    case Direction::none:
      return false;
  }
  return false;
}

// How near an in-line node is along the move; smaller is nearer. For up and right the smallest row or column
// among those beyond the start is the nearest one.
int64_t Nearness(const NavigationCoords& aFrom, const NavigationCoords& aNode, Direction aDirection) {
  switch (aDirection) {
    case Direction::up:
      return aNode.row;
    case Direction::down:
      // Widened before subtracting so that extreme rows cannot overflow. Down from row 5, rows 3
      // and 1 give 2 and 4, and row 3 wins.
      return int64_t(aFrom.row) - aNode.row;
    case Direction::left:
      return int64_t(aFrom.column) - aNode.column;
    case Direction::right:
      return aNode.column;
    case Direction::none:
      return 0;
  }
  return 0;
}

int64_t Distance(int32_t a, int32_t b) { return a > b ? int64_t(a) - b : int64_t(b) - a; }

}  // namespace

void NavigationController::Describe(engine::TypeBuilder<NavigationController>& t) {
  t.Field("definedMenus", &NavigationController::definedMenus);
  t.Field("beginOnStart", &NavigationController::beginOnStart);
  t.Field("inputCooldown", &NavigationController::inputCooldown);
  t.Field("inputAxisEnabled", &NavigationController::inputAxisEnabled);
  t.Field("minRowBorderEnabled", &NavigationController::minRowBorderEnabled);
  t.Field("maxRowBorderEnabled", &NavigationController::maxRowBorderEnabled);
  t.Field("minColumnBorderEnabled", &NavigationController::minColumnBorderEnabled);
  t.Field("maxColumnBorderEnabled", &NavigationController::maxColumnBorderEnabled);
  t.Operation("SelectMenu", &NavigationController::SelectMenuIndex);
  t.Operation("SelectMenuNamed", &NavigationController::SelectMenuNamed);
}

void NavigationController::Awake() {
  instance = this;
  // The menus are copied, so later edits to definedMenus do not reach the ones in use.
  for (const NavigationMenu& menu : definedMenus) AddMenu(menu);
}

void NavigationController::Start() {
  // Without a current node, infinite nodes keep their own places while the first menu is searched.
  currentNode_.Reset();
  if (beginOnStart && !menus_.empty()) {
    SelectMenu(menus_.front().get());
  } else {
    SelectMenu(nullptr);
  }
}

void NavigationController::OnDestroy() {
  // A newer controller may have taken over instance already; it must not be cleared by an older
  // one going away.
  if (instance.Get() == this) instance.Reset();
}

NavigationMenu* NavigationController::AddMenu(const NavigationMenu& aMenu) {
  // Each menu has its own allocation, so the raw pointers in currentMenu_ and previousMenu_ stay
  // valid when the vector grows.
  menus_.push_back(std::make_unique<NavigationMenu>(aMenu));
  return menus_.back().get();
}

void NavigationController::SetCurrentNode(NavigationNode* aNode) {
  if (aNode == currentNode_.Get()) return;
  // Stored before the calls, so a listener that asks for CurrentNode gets the new node.
  currentNode_ = aNode;
  // A listener may add listeners; those hear the next change.
  const std::vector<Listener> listeners = onNodeChange_;
  for (const Listener& listener : listeners) {
    if (listener.owner) listener.call(aNode);
  }
  // Listeners whose owner is gone are removed here, at the next node change, and not at the moment
  // the owner dies.
  std::erase_if(onNodeChange_, [](const Listener& aListener) { return !aListener.owner; });
}

void NavigationController::AddNodeChangeListener(engine::Component* aOwner, OnNodeChangeDelegate aListener) {
  onNodeChange_.push_back({aOwner, std::move(aListener)});
}

void NavigationController::SelectMenu(NavigationMenu* aMenu) {
  // Compares addresses without reading aMenu, so a pointer to a menu outside menus_, even a copy
  // of an owned one, ends in the no-menu branch.
  const bool owned =
      std::any_of(menus_.begin(), menus_.end(), [aMenu](const auto& aOwned) { return aOwned.get() == aMenu; });
  if (aMenu == nullptr || !owned) {
    engine::Log::Info("NO MENU SELECTED");
    currentMenu_ = nullptr;
    currentNode_.Reset();
    return;
  }
  // Selecting the same menu again keeps the previous one. Coming from no menu, the previous menu
  // becomes null.
  if (aMenu != currentMenu_) previousMenu_ = currentMenu_;
  currentMenu_ = aMenu;
  GetMenuBorders(*aMenu);
  // With Direction::none there is no alternate search: if no active node sits at the starting
  // place, the current node is left as it was.
  currentNode_ = GetNode(aMenu, aMenu->startingRow, aMenu->startingColumn, Direction::none);
}

void NavigationController::SelectMenuIndex(int aIndex) {
  SelectMenu(aIndex >= 0 && size_t(aIndex) < menus_.size() ? menus_[size_t(aIndex)].get() : nullptr);
}

void NavigationController::SelectMenuNamed(const std::string& aName) {
  for (const auto& menu : menus_) {
    if (menu->menuName == aName) return SelectMenu(menu.get());
  }
  SelectMenu(nullptr);
}

void NavigationController::GetMenuBorders(const NavigationMenu& aMenu) {
  // These switches are overwritten at every menu selection. A border of -1 is on and 0 is off, so
  // row or column 0 cannot itself be a border.
  minRowBorderEnabled = aMenu.minRowBorder != 0;
  maxRowBorderEnabled = aMenu.maxRowBorder != 0;
  minColumnBorderEnabled = aMenu.minColumnBorder != 0;
  maxColumnBorderEnabled = aMenu.maxColumnBorder != 0;
}

void NavigationController::RefreshInfiniteCoordNodes(NavigationMenu& aMenu) {
  const NavigationNode* current = currentNode_.Get();
  if (current == nullptr) return;
  for (const auto& entry : aMenu.menuButtons) {
    NavigationNode* node = entry.Get();
    if (node == nullptr) continue;
    // Both the plain number and coords are updated, because the searches compare coords. With the
    // current node in column 4, an infinite-column node at (2, 0) moves to (2, 4).
    if (node->infiniteColumn) {
      node->column = current->column;
      node->coords = NavigationCoords(node->row, node->column);
    }
    if (node->infiniteRow) {
      node->row = current->row;
      node->coords = NavigationCoords(node->row, node->column);
    }
  }
}

NavigationNode* NavigationController::GetNode(NavigationMenu* aMenu, int aRow, int aColumn, Direction aDirection) {
  // Must come before the search, which would otherwise compare infinite nodes at the places they
  // took for an earlier current node.
  if (aMenu != nullptr) RefreshInfiniteCoordNodes(*aMenu);
  if (aMenu != nullptr) {
    // Tested by equality and before the search, so a node placed on an enabled border is not
    // reached: with a maximum row border of 3, asking for row 3 returns the current node.
    const bool onBorder = (minRowBorderEnabled && aRow == aMenu->minRowBorder) ||
                          (maxRowBorderEnabled && aRow == aMenu->maxRowBorder) ||
                          (minColumnBorderEnabled && aColumn == aMenu->minColumnBorder) ||
                          (maxColumnBorderEnabled && aColumn == aMenu->maxColumnBorder);
    if (onBorder) {
      engine::Log::Info("WE HAVE HIT A BORDER.");
      return currentNode_.Get();
    }
  }
  if (currentMenu_ == nullptr) {
    engine::Log::Info("No menu is currently active! GetNode is returning null!");
    return nullptr;
  }
  NavigationNode* found = nullptr;
  if (aMenu != nullptr) {
    for (const auto& entry : aMenu->menuButtons) {
      NavigationNode* node = entry.Get();
      if (node != nullptr && node->isNodeActive && node->coords == NavigationCoords(aRow, aColumn)) {
        found = node;
        engine::Log::Info("Found node!");
        break;
      }
    }
  }
  if (found == nullptr) {
    engine::Log::Info("No Node Found! Getting Alternative Node!");
    // The search starts from the place asked for, not from the current node, and goes through
    // currentMenu_ even if aMenu is another menu.
    return GetAlternateNode(NavigationCoords(aRow, aColumn), aDirection);
  }
  engine::Log::Info("FOUND THE NODE! " + NodeText(*found));
  return found;
}

NavigationNode* NavigationController::GetAlternateNode(NavigationCoords aCoords, Direction aDirection) {
  std::vector<NavigationNode*> nodes;
  if (currentMenu_ != nullptr) {
    for (const auto& entry : currentMenu_->menuButtons) {
      if (NavigationNode* node = entry.Get(); node != nullptr && node->isNodeActive) nodes.push_back(node);
    }
  }
  NavigationNode* best = nullptr;
  if (aDirection == Direction::none) {
    engine::Log::Info("No direction. Skipping selection.");
  } else {
    int64_t bestNearness = std::numeric_limits<int64_t>::max();
    for (NavigationNode* node : nodes) {
      if (!InLine(aCoords, node->coords, aDirection)) continue;
      const int64_t nearness = Nearness(aCoords, node->coords, aDirection);
      // Strictly nearer, so the earlier entry in menuButtons wins a tie, unlike in the search
      // beside the move below.
      if (nearness < bestNearness) {
        bestNearness = nearness;
        best = node;
      }
    }
    if (best == nullptr) {
      // Beside the move: the node no farther on either axis than the best so far; the last of equals wins.
      const bool vertical = aDirection == Direction::up || aDirection == Direction::down;
      int64_t bestAlong = std::numeric_limits<int64_t>::max();
      int64_t bestAcross = std::numeric_limits<int64_t>::max();
      for (NavigationNode* node : nodes) {
        // The search in line has already failed, so a node on this line is at the start or behind
        // it. Nodes off the line count on either side, as distances have no sign.
        if (vertical ? node->coords.column == aCoords.column : node->coords.row == aCoords.row) continue;
        const int64_t rows = Distance(aCoords.row, node->coords.row);
        const int64_t columns = Distance(aCoords.column, node->coords.column);
        const int64_t along = vertical ? rows : columns;
        const int64_t across = vertical ? columns : rows;
        // Both distances must be no worse, so list order matters. Moving up from (3, 1), a node at
        // (4, 2) has distances 1 and 1, and one at (3, 3) has 0 and 2; neither replaces the other,
        // and the first listed stays.
        if (along <= bestAlong && across <= bestAcross) {
          bestAlong = along;
          bestAcross = across;
          best = node;
        }
      }
    }
  }
  if (best != nullptr) {
    engine::Log::Info("FOUND THE NODE! " + NodeText(*best));
    return best;
  }
  engine::Log::Info("No Node Found! Alternative Node Search Failed!");
  return currentNode_.Get();
}

// Looks the target up again each frame and ends quietly if the node is gone. Real time keeps it
// running while the time scale is 0. At speed 8 and 60 frames a second, progress grows by about
// 0.133 a frame and passes 1 on the eighth; the clamp stops an overshoot, and the next pass sets
// the exact end size.
engine::Routine NavigationController::SelectLerp(engine::Ref<NavigationNode> aTarget, float aStartFloat,
                                                 float aEndFloat, float aSpeed) {
  float progress = 0.0f;
  while (NavigationNode* node = aTarget.Get()) {
    if (progress >= 1.0f) {
      node->transform()->localScale = engine::Vector3(aEndFloat, aEndFloat, 1.0f);
      co_return;
    }
    progress += engine::Time::unscaledDeltaTime() * aSpeed;
    const float v = aStartFloat + (aEndFloat - aStartFloat) * std::clamp(progress, 0.0f, 1.0f);
    node->transform()->localScale = engine::Vector3(v, v, 1.0f);
    co_await engine::WaitForNextFrame();
  }
}

engine::Routine NavigationController::InputCooldown() {
  engine::Log::Info("Getting here!");
  inputCooldown = false;
  float waited = 0.0f;
  // Counts real time, so the cooldown also ends while the game is paused by a zero time scale.
  while (waited < 0.4f) {
    co_await engine::WaitForNextFrame();
    waited += engine::Time::unscaledDeltaTime();
  }
  inputCooldown = true;
}

void NavigationController::Highlight(NavigationNode* aNode, bool aOn) {
  if (aNode == nullptr) return;
  if (engine::Animator* animator = aNode->animController.Get()) {
    animator->SetTrigger(aOn ? "highlight" : "unhighlight");
  }
  // Starts from the present scale, so a node caught halfway through a change does not jump.
  const float from = aNode->transform()->localScale.x;
  StartCoroutine(SelectLerp(aNode, from, aOn ? aNode->sizeHighlighted : aNode->sizeNormal, kHighlightSpeed));
}

void NavigationController::LateUpdate() {
  NavigationNode* current = currentNode_.Get();
  // Several changes within one frame cause a single highlight change, from the last node shown to
  // the final one.
  if (current == highlighted_.Get()) return;
  Highlight(highlighted_.Get(), false);
  Highlight(current, true);
  highlighted_ = current;
  if (engine::EventSystem* events = engine::EventSystem::current()) {
    events->SetSelectedGameObject(current ? current->gameObject() : nullptr);
  }
}
