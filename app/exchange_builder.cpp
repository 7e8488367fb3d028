// The exchange of an exchange file, made with the battle's own unit and
// weapon-object code.
#include "app/exchange_builder.h"

#include <algorithm>
#include <memory>

#include "database/game_database.h"
#include "framework/name_table.h"
#include "platform/text_codec.h"
#include "tactics/modes/unit_event_modes.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN {
namespace {

// Copies what both a strike and a reaction carry; the message name is passed through Sjis, and the
// message file id comes from the caller.
void FillPart(CBattleRecordPart& part, const CExchangePartLine& line, int messageFileId)
{
    part.abilities = line.abilities;
    part.enSpent = line.enSpent;
    part.messageFileId = messageFileId;
    part.messageName = Sjis(line.message);
}

// A strike's message file is its weapon's demo message id, and without a cost key the strike costs
// the weapon's own EN cost.
void FillStrike(CBattleActionPart& strike, const CExchangePartLine& line, CWeaponAction& weapon)
{
    FillPart(strike, line, weapon.weapon.demoMessageId);
    // The link points at the object handed to the world at the end of AddRecord; a moved
    // unique_ptr keeps its object's address, so the link stays valid.
    strike.weapon = CSmartPointer<CWeaponAction>::Link(&weapon);
    strike.damage = line.damage;
    strike.enCost = line.enCost.value_or(weapon.weapon.enCost);
    strike.critical = line.critical;
    strike.destroyed = line.destroyed;
}

// The record's unit and its weapon object in the world, and the record
// linked to them.
bool AddRecord(const CExchangeFile& file, int index, SLG::CWorld& world, CBattleRecord& record, std::string& error)
{
    const CExchangeRecordLines& lines = file.records[static_cast<size_t>(index)];
    CGameDatabase& database = world.GetDatabase();
    const int character = CharaIdNames.Find(lines.unit.character);
    const int weaponId = WeaponIdNames.Find(lines.unit.weapon);
    const CWeapon* weapon = database.weapons.Find(weaponId);
    auto unit = std::make_unique<SLG::CUnit>();
    CCharaProgress progress;
    progress.characterId = character;
    progress.level = lines.unit.level;
    // A key the name table does not know gives a negative id and is refused before
    // SetUpUnitFromRecord sees it; a failure here returns before the world's weapon id counter
    // moves.
    if (character < 0 || !SLG::SetUpUnitFromRecord(*unit, character, progress, database)) {
        error = file.Where(lines.unit.line, "unknown character: " + lines.unit.character);
        return false;
    }
    if (weapon == nullptr) {
        error = file.Where(lines.unit.line, "unknown weapon: " + lines.unit.weapon);
        return false;
    }
    unit->id = index;
    unit->side = file.SideOf(index);
    unit->position.revealed = true;
    // Example: a maximum of 3000 with hp 1200 consumes 1800, while hp 5000 is clamped to 3000 and
    // consumes 0. Without an hp key the consumption stays as set up.
    const int maximumHp = std::max(unit->status.battle.hp, 0);
    if (lines.unit.hp) unit->status.consumption.hp = maximumHp - std::min(*lines.unit.hp, maximumHp);
    // Post-increment: this record takes the current id and the world's counter moves on, so each
    // built record gets its own object id.
    const int objectId = world.GetVariable(SLG::VarNextWeaponId)++;
    std::unique_ptr<CWeaponAction> object =
        SLG::CEquipWeaponsMode::MakeWeaponObject(weaponId, *weapon, *unit, database, &progress);
    unit->status.weaponIds = {objectId};
    world.MarkUnitEquipped(index);

    record.unit = CSmartPointer<SLG::CUnit>::Link(unit.get());
    // The strike must be filled while `object` is still held here, before it is moved into the
    // world below.
    if (lines.strike.line != 0) FillStrike(record.action, lines.strike, *object);
    if (lines.reaction.line != 0) {
        // A reaction's message file is the unit's own demo message id, not the weapon's.
        FillPart(record.reaction, lines.reaction, unit->status.demoMessageId);
        record.reaction.outcome = lines.reaction.outcome;
    }
    world.AddWeapon(objectId, std::move(object));
    world.AddUnit(index, std::move(unit));
    return true;
}

} // namespace

bool BuildExchange(const CExchangeFile& file, SLG::CWorld& world, CBattleExchange& exchange, std::string& error)
{
    exchange = CBattleExchange();
    exchange.attackerIsPlayer = file.attackerIsPlayer;
    exchange.backgroundId = file.backgroundId;
    for (int index = 0; index < CExchangeFile::RecordCount; ++index) {
        // A record without a unit line keeps the default record; records are built in order 0 to 3
        // and the first failure stops, leaving earlier units in the world.
        if (file.records[static_cast<size_t>(index)].unit.line == 0) continue;
        if (!AddRecord(file, index, world, exchange.records[static_cast<size_t>(index)], error)) return false;
    }
    return true;
}

} // namespace QLN
