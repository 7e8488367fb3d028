// The lookups of a battle-demo message table: by name and by a percentage draw.
#include "battle/demo/demo_msg.h"

#include "framework/game_main.h"

namespace QLN::Demo {

const CDemoMsgList* CDemoMsgTable::Find(std::string_view name) const
{
    // An empty name asks for a random list rather than a lookup.
    if (name.empty()) return PickRandom();
    return GetList(names.Find(name));
}

const CDemoMsgList* CDemoMsgTable::PickRandom() const
{
    // The draw is taken before the empty check, so a set source is called even on an empty table.
    const uint32_t draw = randomSource_ ? randomSource_() : GameRandom.Get();
    const int percent = static_cast<int>(draw % 100u);
    if (lists.empty()) return nullptr;
    const CDemoMsgList* chosen = lists.begin()->second.get();
    for (const auto& [number, list] : lists)
        if (list->threshold != NoThreshold && percent >= list->threshold) chosen = list.get();
    return chosen;
}

const CDemoMsgList* CDemoMsgTable::GetList(int number) const
{
    const auto found = lists.find(number);
    return found != lists.end() ? found->second.get() : nullptr;
}

void CDemoMsgTable::Clear()
{
    lists.clear();
    names = CNameTable();
}

} // namespace QLN::Demo
