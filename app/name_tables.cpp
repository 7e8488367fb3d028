/*
 * Gives the framework's id-name labels the ability, spirit and item display-name tables, each
 * under its own IdName kind.
 */
#include "app/name_tables.h"

#include "database/ability_effects.h"
#include "database/item_registry.h"
#include "database/spirit_registry.h"
#include "framework/widgets/id_name_text.h"

namespace QLN {

void HandNameTablesToLabels()
{
    SetIdNameTable(IdNameAbility, &AbilityNameTable);
    SetIdNameTable(IdNameSpirit, &SpiritNameTable);
    SetIdNameTable(IdNameItem, &ItemNameTable);
}

} // namespace QLN
