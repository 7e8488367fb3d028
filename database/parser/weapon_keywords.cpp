// The keywords of the weapon file, numbered in list order.
#include "database/parser/weapon_keywords.h"

#include "database/parser/keyword_table.h"

namespace QLN::Parser {

CWeaponKindKeywords::CWeaponKindKeywords()
{
    AddNumbered(*this, {"FIGHT", "MAGIC", "FIGHT_COLLAB", "MAGIC_COLLAB", "FIGHT_MAP", "MAGIC_MAP", "STATUS",
                        "CONDITION", "CURE", "REFILL"});
}

CConditionKeywords::CConditionKeywords()
{
    AddNumbered(*this, {"ACTION", "MOVE", "DEFENCE", "HIT", "AVOID"});
}

} // namespace QLN::Parser
