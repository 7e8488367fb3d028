// The statistics of a unit: ability lists, the morale and EN clamps, and the
// status record of the suspend file.
#include "database/chara_status.h"

#include <algorithm>
#include <cstdint>

namespace QLN {
namespace {

template <typename List>
auto FindFirst(List& list, int id)
{
    return std::find_if(list.begin(), list.end(), [id](const CIdValue& entry) { return entry.id == id; });
}

void SetFirstOrAppend(std::vector<CIdValue>& list, int id, int level)
{
    const auto found = FindFirst(list, id);
    if (found != list.end())
        found->value = level;
    else
        list.emplace_back(id, level);
}

} // namespace

bool CCharaStatus::HasAbility(int abilityId) const
{
    return talentCursor.Find(talents, [abilityId](const CIdValue& entry) { return entry.id == abilityId; }) != nullptr;
}

namespace {

auto InSlot(int slot)
{
    return [slot](const CIdValue& item) { return item.value == slot; };
}

// Erases the entry the cursor found; false when it found none.
bool EraseFound(std::vector<CIdValue>& list, const CListCursor& cursor, const CIdValue* found)
{
    if (found == nullptr) return false;
    list.erase(list.begin() + cursor.GetIndex());
    return true;
}

} // namespace

bool CCharaStatus::RemoveItem(int slot)
{
    return EraseFound(items, itemCursor, itemCursor.Find(items, InSlot(slot)));
}

bool CCharaStatus::RemoveItemById(int itemId)
{
    const CIdValue* found = itemCursor.Find(items, [itemId](const CIdValue& entry) { return entry.id == itemId; });
    return EraseFound(items, itemCursor, found);
}

int CCharaStatus::GetItemInSlot(int slot) const
{
    const CIdValue* entry = itemCursor.Find(items, InSlot(slot));
    return entry == nullptr ? -1 : entry->id;
}

void CSpiritFlags::Serialize(CSerializerBase& serializer)
{
    for (bool& flag : flags) serializer.SerializeBool(flag);
}

void CStatusCounters::Serialize(CSerializerBase& serializer)
{
    for (int& counter : counters) serializer.SerializeInt(counter);
}

void CUnitStatus::AddMorale(int delta)
{
    morale = std::clamp(SaturatedSum(morale, delta), MoraleMin, MoraleMax);
}

void CUnitStatus::AddEnUsed(int amount)
{
    consumption.en = std::clamp(SaturatedSum(consumption.en, amount), 0, std::max(battle.en, 0));
}

int CUnitStatus::GainExperience(int amount)
{
    // A damaged record's level counts from the nearest one the game uses,
    // so neither the level nor the levels gained can overflow.
    level = std::clamp(level, 1, UnitLevelMax);
    const int oldLevel = level;
    int64_t left = int64_t{experience} - amount;
    if (left <= 0) {
        // As many refills as it takes to get above 0, counted at once so a
        // huge amount costs no long loop.
        const int64_t refills = -left / ExperiencePerLevel + 1;
        left += refills * ExperiencePerLevel;
        level = static_cast<int>(std::clamp<int64_t>(level + refills, 1, UnitLevelMax));
    }
    experience = static_cast<int>(std::min<int64_t>(left, INT32_MAX));
    return level - oldLevel;
}

void CUnitStatus::SetTalentLevel(int abilityId, int level)
{
    SetFirstOrAppend(abilities, abilityId, level);
}

void CUnitStatus::RaiseTalentLevel(int abilityId, int level)
{
    const auto found = FindFirst(abilities, abilityId);
    if (found == abilities.end())
        abilities.emplace_back(abilityId, level);
    else
        found->value = std::max(found->value, level);
}

int CUnitStatus::GetTalentLevel(int abilityId) const
{
    bool found = false;
    int sum = 0;
    for (abilityCursor.Begin(); const CIdValue* entry = abilityCursor.Current(abilities); abilityCursor.Next()) {
        if (entry->id != abilityId) continue;
        found = true;
        sum += entry->value;
    }
    return found ? sum : -1;
}

void CUnitStatus::SetTrainedTalent(int abilityId, int level)
{
    SetFirstOrAppend(trainedTalents, abilityId, level);
}

void CUnitStatus::ReplaceTrainedTalent(int oldId, int newId, int newLevel)
{
    const auto found = FindFirst(trainedTalents, oldId);
    if (found != trainedTalents.end()) *found = CIdValue(newId, newLevel);
}

bool CUnitStatus::HasTrainedTalent(int abilityId) const
{
    return FindFirst(trainedTalents, abilityId) != trainedTalents.end();
}

void CUnitStatus::Serialize(CSerializerBase& serializer)
{
    for (int* field : {&characterId, &level, &experience, &kills, &morale}) serializer.SerializeInt(*field);
    boost.Serialize(serializer);
    consumption.Serialize(serializer);
    spiritFlags.Serialize(serializer);
    statusCounters.Serialize(serializer);
    for (int* field : {&healWeaponId, &supplyWeaponId, &supportAttacks, &supportDefences}) serializer.SerializeInt(*field);
    SerializeIdValues(serializer, items);
    serializer.SerializeInts(weaponIds);
    // Morale never leaves its range, even when a damaged file says otherwise.
    if (!serializer.IsStoring()) morale = std::clamp(morale, MoraleMin, MoraleMax);
}

} // namespace QLN
