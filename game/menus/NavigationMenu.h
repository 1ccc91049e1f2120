#pragma once
// A remote-driven menu as a grid: its buttons at integer (row, column) places, where the remote starts in it and
// up to four rows and columns the remote may not enter. "Up" is towards higher rows, "right" towards higher
// columns.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class Runtime;
}

enum class Direction { up = 0, down = 1, left = 2, right = 3, none = 4 };

// The names of a node's two animation triggers.
enum class AnimType { highlight = 0, unhighlight = 1 };

class NavigationCoords : public engine::Reflectable {
 public:
  ENGINE_TYPE(NavigationCoords)
  static void Describe(engine::TypeBuilder<NavigationCoords>& t);
  NavigationCoords() = default;
  NavigationCoords(int32_t aRow, int32_t aColumn) : row(aRow), column(aColumn) {}
  bool operator==(const NavigationCoords& aOther) const { return row == aOther.row && column == aOther.column; }

  int32_t row = 0;
  int32_t column = 0;
};

class NavigationNode;

class NavigationMenu : public engine::Reflectable {
 public:
  ENGINE_TYPE(NavigationMenu)
  static void Describe(engine::TypeBuilder<NavigationMenu>& t);

  std::string menuName;
  // Entries whose button is gone read as none and are skipped by every search.
  std::vector<engine::Ref<NavigationNode>> menuButtons;
  int32_t startingRow = 0;
  int32_t startingColumn = 0;
  // A row or column the remote may not enter; 0 means no such border.
  int32_t minRowBorder = 0;
  int32_t maxRowBorder = 0;
  int32_t minColumnBorder = 0;
  int32_t maxColumnBorder = 0;
};
