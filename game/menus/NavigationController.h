#pragma once
// The remote-driven menus of a scene: which menu and which node are current, the menu before, and the search for
// the node a remote move lands on (the exact place, or the nearest usable node along and then beside the move).
// Reads no input itself: AppleTVInputHandler moves CurrentNode and presses the selected button. Keeps the user
// interface's selected object on the current node and shows the current node highlighted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "game/menus/NavigationMenu.h"
#include "game/menus/NavigationNode.h"

class NavigationController : public engine::Behaviour {
 public:
  ENGINE_TYPE(NavigationController)
  static void Describe(engine::TypeBuilder<NavigationController>& t);
  using OnNodeChangeDelegate = std::function<void(NavigationNode*)>;

  // The last controller created; none once its scene is gone.
  static engine::Ref<NavigationController> instance;

  std::vector<NavigationMenu> definedMenus;
  bool beginOnStart = true;
  // Cleared by InputCooldown and set again 0.4 seconds later.
  bool inputCooldown = true;
  // False while a scroll list takes the vertical axis.
  bool inputAxisEnabled = true;
  bool minRowBorderEnabled = false;
  bool maxRowBorderEnabled = false;
  bool minColumnBorderEnabled = false;
  bool maxColumnBorderEnabled = false;

  // Becomes instance and copies definedMenus into the menu list.
  void Awake() override;
  // Clears the current node and selects the first menu (beginOnStart), or no menu.
  void Start() override;
  // Shows the highlight on the current node (and takes it off the one before) and makes the current node the
  // user interface's selected object.
  void LateUpdate() override;
  void OnDestroy() override;

  NavigationMenu* CurrentMenu() const { return currentMenu_; }
  NavigationNode* CurrentNode() const { return currentNode_.Get(); }
  // Stores a different node and raises OnNodeChange with it; the same node again does nothing.
  void SetCurrentNode(NavigationNode* aNode);
  NavigationMenu* PreviousMenu() const { return previousMenu_; }
  void SetPreviousMenu(NavigationMenu* aMenu) { previousMenu_ = aMenu; }
  // All menus by index: the defined ones in order, then the added ones in the order they were added.
  const std::vector<std::unique_ptr<NavigationMenu>>& Menus() const { return menus_; }
  // Appends a copy of aMenu, which gets the next free index.
  NavigationMenu* AddMenu(const NavigationMenu& aMenu);
  bool InputAxisEnabled() const { return inputAxisEnabled; }
  void SetInputAxisEnabled(bool aEnabled) { inputAxisEnabled = aEnabled; }
  bool BeginOnStart() const { return beginOnStart; }
  void SetBeginOnStart(bool aBegin) { beginOnStart = aBegin; }

  // Makes aMenu current (the old one becomes the previous menu when it differs) and its starting node current,
  // without raising OnNodeChange. No menu logs "NO MENU SELECTED" and clears the current menu and node.
  void SelectMenu(NavigationMenu* aMenu);
  // The menu at that index of Menus(), or no menu when there is none there.
  void SelectMenuIndex(int aIndex);
  // The first menu of that name, or no menu when none has it.
  void SelectMenuNamed(const std::string& aName);
  void GetMenuBorders(const NavigationMenu& aMenu);
  // The active node at (aRow, aColumn) of aMenu; else the alternate node towards aDirection; the current node on
  // a border; none without a current menu.
  NavigationNode* GetNode(NavigationMenu* aMenu, int aRow, int aColumn, Direction aDirection);
  // The nearest active node of the current menu in line with the move, else beside it; else the current node.
  NavigationNode* GetAlternateNode(NavigationCoords aCoords, Direction aDirection);
  // Infinite columns and rows take the current node's column and row (with no current node they keep theirs).
  void RefreshInfiniteCoordNodes(NavigationMenu& aMenu);
  // Calls aListener with every new node set through SetCurrentNode while aOwner lives.
  void AddNodeChangeListener(engine::Component* aOwner, OnNodeChangeDelegate aListener);

  // Scales aTarget uniformly from aStartFloat to aEndFloat over 1 / aSpeed seconds of real time.
  engine::Routine SelectLerp(engine::Ref<NavigationNode> aTarget, float aStartFloat, float aEndFloat, float aSpeed);
  // Clears inputCooldown and sets it again after 0.4 seconds of real time.
  engine::Routine InputCooldown();

 private:
  struct Listener {
    engine::Ref<engine::Component> owner;
    OnNodeChangeDelegate call;
  };
  void Highlight(NavigationNode* aNode, bool aOn);

  std::vector<std::unique_ptr<NavigationMenu>> menus_;
  NavigationMenu* currentMenu_ = nullptr;
  NavigationMenu* previousMenu_ = nullptr;
  engine::Ref<NavigationNode> currentNode_;
  engine::Ref<NavigationNode> highlighted_;
  std::vector<Listener> onNodeChange_;
};
