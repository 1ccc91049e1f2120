// The remote's node search case by case (exact places, borders, moves along and beside a line, infinite rows and
// columns, inactive and missing nodes), menu selection and the previous menu, menus added later, the scroll list
// that takes the vertical axis, and the remote handler pressing and moving through a scene built in code.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/AppleTVInputHandler.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/NavigationAdditionalMenu.h"
#include "game/menus/NavigationController.h"
#include "game/menus/NavigationScrollRectOverride.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

using engine::GameObject;

struct NodeSpec {
  const char* name;
  int row;
  int column;
  bool active = true;
  bool infiniteRow = false;
  bool infiniteColumn = false;
};

// A scene with one controller whose menus are given before it wakes, so that it copies them as from a scene file.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override { RegisterMenuTypes(); }

  NavigationNode* Node(const NodeSpec& aSpec) {
    auto* node = GameObject::Create(aSpec.name)->AddComponent<NavigationNode>();
    node->row = aSpec.row;
    node->column = aSpec.column;
    node->RefreshCoords();
    node->isNodeActive = aSpec.active;
    node->infiniteRow = aSpec.infiniteRow;
    node->infiniteColumn = aSpec.infiniteColumn;
    nodes[aSpec.name] = node;
    return node;
  }

  NavigationMenu Menu(const std::string& aName, const std::vector<NodeSpec>& aNodes, int aStartRow = 0,
                      int aStartColumn = 0) {
    NavigationMenu menu;
    menu.menuName = aName;
    menu.startingRow = aStartRow;
    menu.startingColumn = aStartColumn;
    for (const NodeSpec& node : aNodes) menu.menuButtons.emplace_back(Node(node));
    return menu;
  }

  NavigationController* Controller(std::vector<NavigationMenu> aMenus, bool aBeginOnStart = true) {
    GameObject* object = GameObject::Create("Navigation");
    object->SetActive(false);
    auto* controller = object->AddComponent<NavigationController>();
    controller->definedMenus = std::move(aMenus);
    controller->beginOnStart = aBeginOnStart;
    object->SetActive(true);
    runtime.Step(kDt);  // Start selects the first menu
    return controller;
  }

  std::string Name(const NavigationNode* aNode) const { return aNode ? aNode->gameObject()->name : "none"; }

  engine::LogCapture log;
  engine::Runtime runtime;
  std::map<std::string, NavigationNode*> nodes;
};

// Moves through a 3 x 3 grid with holes, from a given current node; each case names the node the search answers
// and a log line it writes. Up is towards higher rows.
TEST_F(Navigation, SearchAnswersEachMoveAsTheAlgorithmSays) {
  //   row 2:  A(2,0)  .      C(2,2)
  //   row 1:  .       E(1,1) F(1,2)    H(1,3) inactive
  //   row 0:  G(0,0)  .      I(0,2)
  NavigationController* controller = Controller(
      {Menu("Grid", {{"A", 2, 0}, {"C", 2, 2}, {"E", 1, 1}, {"F", 1, 2}, {"H", 1, 3, false}, {"G", 0, 0}, {"I", 0, 2}},
            1, 1)});
  ASSERT_EQ(Name(controller->CurrentNode()), "E");
  struct Case {
    const char* from;
    int row;
    int column;
    Direction direction;
    const char* expected;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"E", 1, 2, Direction::right, "F", "FOUND THE NODE! F - 1 - 2"},
      // In line with the move, past a hole: the nearest along it.
      {"G", 0, 1, Direction::right, "I", "FOUND THE NODE! I - 0 - 2"},
      {"I", 0, 1, Direction::left, "G", "FOUND THE NODE! G - 0 - 0"},
      {"G", 1, 0, Direction::up, "A", "FOUND THE NODE! A - 2 - 0"},
      {"A", 1, 0, Direction::down, "G", "FOUND THE NODE! G - 0 - 0"},
      // Nothing at (2,1) nor above it: beside the move A and C are equally near on both axes; the later wins.
      {"E", 2, 1, Direction::up, "C", "No Node Found! Getting Alternative Node!"},
      // H at (1,3) is inactive; beside the move C and I tie and I, the later, wins (E and F share the row).
      {"F", 1, 3, Direction::right, "I", "FOUND THE NODE! I - 0 - 2"},
      // G is nearer along the move but farther across it than E, so E stays the best.
      {"A", 2, -1, Direction::left, "E", "FOUND THE NODE! E - 1 - 1"},
      {"E", 5, 5, Direction::up, "C", "FOUND THE NODE! C - 2 - 2"},
      // No direction: no search, the current node stays.
      {"G", 0, 3, Direction::none, "G", "No Node Found! Alternative Node Search Failed!"},
  };
  for (const Case& c : cases) {
    controller->SetCurrentNode(nodes[c.from]);
    log.Clear();
    NavigationNode* found = controller->GetNode(controller->CurrentMenu(), c.row, c.column, c.direction);
    EXPECT_EQ(Name(found), c.expected) << "from " << c.from << " to (" << c.row << "," << c.column << ")";
    EXPECT_TRUE(log.Has(c.logged)) << "from " << c.from << " to (" << c.row << "," << c.column << ")";
  }
}

// Selecting menus: the starting node becomes current unless it is inactive or on a border; the previous menu
// changes only when another menu is selected; no menu clears the current menu and node; a border value of 0 is
// no border.
TEST_F(Navigation, SelectingMenusSetsCurrentAndPreviousMenus) {
  NavigationMenu edge = Menu("Edge", {{"X", 3, 0}}, 3, 0);
  edge.maxRowBorder = 3;
  NavigationMenu zero = Menu("Zero", {{"Z", 0, 0}}, 0, 0);
  zero.minRowBorder = 0;
  zero.minColumnBorder = 0;
  NavigationController* controller =
      Controller({Menu("Main", {{"M", 1, 1}}, 1, 1), edge, zero, Menu("Sleepy", {{"S", 0, 0, false}})});
  const auto& menus = controller->Menus();
  ASSERT_EQ(menus.size(), 4u);
  EXPECT_EQ(controller->CurrentMenu(), menus[0].get());
  EXPECT_EQ(Name(controller->CurrentNode()), "M");
  EXPECT_EQ(controller->PreviousMenu(), nullptr);

  log.Clear();
  controller->SelectMenuNamed("Edge");
  EXPECT_EQ(controller->CurrentMenu(), menus[1].get());
  EXPECT_EQ(controller->PreviousMenu(), menus[0].get());
  EXPECT_TRUE(controller->maxRowBorderEnabled);
  EXPECT_FALSE(controller->minRowBorderEnabled);
  EXPECT_EQ(Name(controller->CurrentNode()), "M") << "the start lies on a border";
  EXPECT_TRUE(log.Has("WE HAVE HIT A BORDER."));

  controller->SelectMenuIndex(1);
  EXPECT_EQ(controller->PreviousMenu(), menus[0].get()) << "the same menu again keeps the previous one";

  controller->SelectMenuIndex(2);
  EXPECT_EQ(Name(controller->CurrentNode()), "Z") << "0 is no border";
  EXPECT_FALSE(controller->minRowBorderEnabled);

  log.Clear();
  controller->SelectMenuNamed("Sleepy");
  EXPECT_EQ(Name(controller->CurrentNode()), "Z") << "an inactive start keeps the current node";
  EXPECT_TRUE(log.Has("No Node Found! Alternative Node Search Failed!"));

  log.Clear();
  controller->SelectMenuNamed("Nowhere");
  EXPECT_TRUE(log.Has("NO MENU SELECTED"));
  EXPECT_EQ(controller->CurrentMenu(), nullptr);
  EXPECT_EQ(controller->CurrentNode(), nullptr);
  EXPECT_EQ(controller->PreviousMenu(), menus[2].get());
  EXPECT_EQ(controller->GetNode(menus[0].get(), 1, 1, Direction::none), nullptr);
  EXPECT_TRUE(log.Has("No menu is currently active! GetNode is returning null!"));

  controller->SelectMenu(controller->PreviousMenu());
  EXPECT_EQ(controller->CurrentMenu(), menus[2].get());
}

TEST_F(Navigation, WithoutBeginOnStartOrMenusNoMenuIsSelected) {
  for (const bool withMenu : {true, false}) {
    log.Clear();
    std::vector<NavigationMenu> menus;
    if (withMenu) menus.push_back(Menu("Main", {{"M", 0, 0}}));
    NavigationController* controller = Controller(menus, !withMenu);
    EXPECT_EQ(controller->CurrentMenu(), nullptr);
    EXPECT_TRUE(log.Has("NO MENU SELECTED"));
    EXPECT_EQ(NavigationController::instance.Get(), controller);
  }
}

// Infinite nodes follow the current node's row or column (with no current node they keep their own), and entries
// whose node is missing or destroyed are skipped by both searches.
TEST_F(Navigation, InfiniteNodesFollowAndMissingEntriesAreSkipped) {
  NavigationMenu menu = Menu("Main", {{"Back", 0, 0, true, false, true}, {"P", 1, 0}, {"Q", 1, 4}, {"Gone", 1, 2}});
  menu.menuButtons.insert(menu.menuButtons.begin(), engine::Ref<NavigationNode>());
  NavigationController* controller = Controller({menu}, false);
  engine::DestroyImmediate(nodes["Gone"]->gameObject());
  controller->SelectMenuIndex(0);  // no current node yet: Back keeps (0, 0) and is found there
  ASSERT_EQ(Name(controller->CurrentNode()), "Back");

  controller->SetCurrentNode(nodes["Q"]);
  NavigationMenu* current = controller->CurrentMenu();
  EXPECT_EQ(Name(controller->GetNode(current, 0, 4, Direction::down)), "Back");
  EXPECT_EQ(nodes["Back"]->column, 4);
  EXPECT_EQ(nodes["Back"]->coords, NavigationCoords(0, 4));
  EXPECT_EQ(Name(controller->GetNode(current, 1, 3, Direction::left)), "P") << "the destroyed node is passed over";
  controller->SetCurrentNode(nodes["P"]);
  EXPECT_EQ(Name(controller->GetNode(current, 1, 1, Direction::right)), "Q");
  EXPECT_EQ(nodes["Back"]->column, 0);
}

// OnNodeChange hears changes made through the current node, not through selecting a menu, and never calls a
// listener whose owner is gone.
TEST_F(Navigation, NodeChangesReachTheLiveListeners) {
  NavigationController* controller = Controller({Menu("Main", {{"A", 0, 0}, {"B", 0, 1}})});
  std::vector<std::string> heard;
  GameObject* listener = GameObject::Create("Listener");
  GameObject* leaver = GameObject::Create("Leaver");
  controller->AddNodeChangeListener(listener->transform(),
                                    [&](NavigationNode* aNode) { heard.push_back("live:" + Name(aNode)); });
  controller->AddNodeChangeListener(leaver->transform(),
                                    [&](NavigationNode* aNode) { heard.push_back("gone:" + Name(aNode)); });
  engine::DestroyImmediate(leaver);
  controller->SetCurrentNode(nodes["B"]);
  controller->SetCurrentNode(nodes["B"]);
  controller->SelectMenuIndex(0);
  controller->SetCurrentNode(nodes["B"]);
  EXPECT_EQ(heard, (std::vector<std::string>{"live:B", "live:B"}));
}

TEST_F(Navigation, AdditionalMenuJoinsOnceWithTheNextIndex) {
  NavigationController* controller = Controller({Menu("Main", {{"A", 0, 0}})});
  auto* extra = GameObject::Create("Extra")->AddComponent<NavigationAdditionalMenu>();
  extra->additionalMenu = Menu("Popup", {{"OK", 0, 0}});
  log.Clear();
  runtime.Step(kDt);
  runtime.Step(kDt);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Adding additional menu: Popup"), 1u);
  ASSERT_EQ(controller->Menus().size(), 2u);
  controller->SelectMenuIndex(1);
  EXPECT_EQ(Name(controller->CurrentNode()), "OK");
}

// Held either way, the vertical axis scrolls the list 5 a frame and stops at its ends; the list takes the axis
// from the remote while it is shown.
TEST_F(Navigation, ScrollListStopsAtItsEnds) {
  engine::InputSystem& input = engine::InstallInput(runtime, {});
  NavigationController* controller = Controller({Menu("Main", {{"A", 0, 0}})});
  GameObject* content = GameObject::Create("Content");
  auto* rect = content->AddComponent<engine::RectTransform>();
  auto* scroll = GameObject::Create("List")->AddComponent<NavigationScrollRectOverride>();
  scroll->scrollRect = rect;
  EXPECT_FALSE(controller->inputAxisEnabled);
  struct Case {
    float start;
    float axis;
    int frames;
    float end;
  };
  for (const Case& c :
       {Case{4020, 1, 2, 4030}, Case{4020, 1, 100, 4035}, Case{-1330, -1, 100, -1339}, Case{12, 0, 10, 12}}) {
    rect->anchoredPosition = {7, c.start};
    input.device().SetAxis("Vertical", c.axis);
    for (int i = 0; i < c.frames; ++i) runtime.Step(kDt);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, c.end) << c.start << " held " << c.axis;
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 7);
  }
  scroll->SetEnabled(false);
  EXPECT_TRUE(controller->inputAxisEnabled);
}

// The remote through the handler: arrows move the current node (raising OnNodeChange, highlighting the node and
// selecting it in the user interface), the select press clicks the selected button, and presses on a destroyed
// or hidden selection do nothing. A second handler removes itself.
TEST_F(Navigation, RemoteHandlerMovesAndPresses) {
  engine::InputSystem& input = engine::InstallInput(runtime, {});
  engine::EventSystem& events = runtime.System<engine::EventSystem>();
  auto* handler = GameObject::Create("Remote")->AddComponent<AppleTVInputHandler>();
  EXPECT_EQ(AppleTVInputHandler::instance.Get(), handler);
  NavigationController* controller = Controller({Menu("Main", {{"Left", 0, 0}, {"Right", 0, 1}})});
  std::vector<std::string> clicks;
  for (const char* name : {"Left", "Right"}) {
    auto* button = nodes[name]->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
  }
  std::vector<std::string> heard;
  controller->AddNodeChangeListener(handler, [&](NavigationNode* aNode) { heard.push_back(Name(aNode)); });
  runtime.Step(kDt);
  EXPECT_EQ(events.currentSelectedGameObject(), nodes["Left"]->gameObject());

  auto press = [&](engine::KeyCode aKey) {
    input.device().Key(aKey, true);
    runtime.Step(kDt);
    input.device().Key(aKey, false);
    runtime.Step(kDt);
  };
  press(engine::KeyCode::Return);
  press(engine::KeyCode::RightArrow);
  EXPECT_EQ(Name(controller->CurrentNode()), "Right");
  EXPECT_EQ(events.currentSelectedGameObject(), nodes["Right"]->gameObject());
  for (int i = 0; i < 10; ++i) runtime.Step(kDt);
  EXPECT_FLOAT_EQ(nodes["Right"]->transform()->localScale.x, 1.1f);
  EXPECT_FLOAT_EQ(nodes["Left"]->transform()->localScale.x, 1.0f);
  press(engine::KeyCode::JoystickButton14);
  press(engine::KeyCode::RightArrow);  // nothing further right: the search keeps Right
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Right"}));

  AppleTVInputHandler::isInputActive = false;
  press(engine::KeyCode::Return);
  press(engine::KeyCode::LeftArrow);
  AppleTVInputHandler::isInputActive = true;
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(Name(controller->CurrentNode()), "Right");

  log.Clear();
  nodes["Right"]->gameObject()->SetActive(false);
  press(engine::KeyCode::Return);
  engine::DestroyImmediate(nodes["Right"]->gameObject());
  press(engine::KeyCode::Return);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "NO BUTTON TO PRESS"), 2u);

  engine::Ref<GameObject> second = GameObject::Create("Remote2");
  second->AddComponent<AppleTVInputHandler>();
  runtime.Step(kDt);
  EXPECT_FALSE(second);
  EXPECT_EQ(AppleTVInputHandler::instance.Get(), handler);
}

}  // namespace
