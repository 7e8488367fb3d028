// Read-only probes the bot clicks by: a node found by its key path from a
// scene, and the screen point a click on it takes. The bot never hard-codes
// a point a node can tell it.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

namespace QLN {

class CNode;

namespace Testing {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The node reached from `from` by `path`, one child key per step. A step
// through a state manager (a menu cache, a mode stack) looks in its current
// scene; through a state switch (pages behind tabs) only the child shown is
// found; through a list that keeps its rows apart (the party's figures, the
// item stock) the key is the row's. Null when a step finds nothing.
CNode* FindNode(CNode& from, std::initializer_list<int> path);
CNode* FindNode(CNode& from, std::span<const int> path);

// Where a click lands on `node`: the centre of a button's hit rectangle at
// its composed position, else the centre of what the node draws. Nothing
// for a node that is inactive, hidden or has no area to click.
std::optional<ScreenPoint> ClickPoint(CNode& node);

// Both at once: nothing when the node is missing.
std::optional<ScreenPoint> ClickPoint(CNode& from, std::initializer_list<int> path);

} // namespace Testing
} // namespace QLN
