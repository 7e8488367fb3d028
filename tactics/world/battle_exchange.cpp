/*
 * Clears the records between exchanges and drops the non-owning unit and weapon links before the
 * world deletes what they name.
 */
#include "tactics/world/battle_exchange.h"

namespace QLN {

void CBattleRecordPart::Clear()
{
    abilities.clear();
    enSpent = 0;
    messageFileId = -1;
    messageName.clear();
}

void CBattleActionPart::Clear()
{
    CBattleRecordPart::Clear();
    damage = 0;
    critical = false;
    destroyed = false;
}

// Back to OutcomeNoStrike, so each TookPlace query reads false until the part is struck again.
void CBattleReactionPart::Clear()
{
    CBattleRecordPart::Clear();
    outcome = OutcomeNoStrike;
}

void CBattleExchange::Reset()
{
    for (CBattleRecord& record : records) {
        record.action.Clear();
        record.reaction.Clear();
    }
}

void CBattleExchange::ForgetUnit(const SLG::CUnit* unit)
{
    for (CBattleRecord& record : records) {
        // Release only empties the link; the unit itself is not deleted here.
        if (record.unit.get() == unit) record.unit.Release();
    }
}

void CBattleExchange::ForgetWeapon(const CWeaponAction* weapon)
{
    for (CBattleRecord& record : records) {
        if (record.action.weapon.get() == weapon) record.action.weapon.Release();
    }
}

} // namespace QLN
