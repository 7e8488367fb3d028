// Where the makers of the common modes come from: tactics' own table, and a
// second table that the layers above (the battle's exchange modes) fill at
// start-up, since tactics never includes them.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/node.h"
#include "tactics/modes/mode_id.h"

namespace QLN::SLG {

using ModeMaker = std::function<std::unique_ptr<CCompositeNode>()>;

// A maker from a higher layer; it never replaces one of tactics' own.
void RegisterModeMaker(int number, ModeMaker maker);
void ClearModeMakers();
// Tactics' own maker of the number, else a registered one; null when none.
const ModeMaker* FindModeMaker(int number);

// The common modes in the order they are made and reset.
extern const std::array<ModeId, 53> CommonModeOrder;

} // namespace QLN::SLG
