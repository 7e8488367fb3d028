// The campaign record: new-game state, items and counters, and the save
// layout, read into a separate campaign so a damaged file changes nothing.
#include "database/campaign.h"

#include <algorithm>
#include <utility>

namespace QLN {
namespace {

constexpr size_t IntBytes = 4;
constexpr size_t PairBytes = 8;
constexpr size_t SmallestProgressBytes = 80; // a record with both lists empty

void StoreIntMap(CSerializerBase& serializer, std::map<int, int>& values)
{
    int count = static_cast<int>(values.size());
    serializer.SerializeInt(count);
    for (auto& [key, value] : values) {
        int storedKey = key;
        serializer.SerializeInt(storedKey);
        serializer.SerializeInt(value);
    }
}

// A count, then that many pairs handed to `insert`; the count is checked
// against the bytes left first, so the pairs are all there.
template <typename Insert>
void ReadIntPairs(CSerializerBase& serializer, Insert insert)
{
    int count = 0;
    serializer.SerializeInt(count);
    if (!serializer.CountFits(count, PairBytes)) return;
    for (int index = 0; index < count; ++index) {
        int key = 0;
        int value = 0;
        serializer.SerializeInt(key);
        serializer.SerializeInt(value);
        insert(key, value);
    }
}

} // namespace

void CSaveSummary::Serialize(CSerializerBase& serializer)
{
    for (int* field : {&mark, &reserved, &retryCount, &hero, &heroLevel, &currentScenario, &money, &points,
                       &totalTurns, &proficiency, &pictureCharacter})
        serializer.SerializeInt(*field);
}

void CCampaign::Reset()
{
    const int mark = summary.mark;
    summary = CSaveSummary();
    summary.mark = mark;
    summary.currentScenario = -1;
    nextScenario = -1;
    party.clear();
    ClearProgress();
    itemCounts.clear();
    counters.clear();
}

void CCampaign::Serialize(CSerializerBase& serializer)
{
    if (serializer.IsStoring()) {
        Store(serializer);
        return;
    }
    CCampaign loaded;
    loaded.ReadInto(serializer);
    if (!serializer.Failed()) *this = std::move(loaded);
}

void CCampaign::Store(CSerializerBase& serializer)
{
    summary.Serialize(serializer);
    serializer.SerializeInt(nextScenario);
    int partySize = static_cast<int>(party.size());
    serializer.SerializeInt(partySize);
    for (partyCursor.Begin(); const int* member = partyCursor.Current(party); partyCursor.Next()) {
        int storedMember = *member;
        serializer.SerializeInt(storedMember);
    }
    int progressCount = static_cast<int>(progress.size());
    serializer.SerializeInt(progressCount);
    for (auto& entry : progress) entry.second.Serialize(serializer);
    StoreIntMap(serializer, itemCounts);
    StoreIntMap(serializer, counters);
}

void CCampaign::ReadInto(CSerializerBase& serializer)
{
    summary.Serialize(serializer);
    serializer.SerializeInt(nextScenario);

    int partySize = 0;
    serializer.SerializeInt(partySize);
    if (serializer.CountFits(partySize, IntBytes)) {
        for (int index = 0; index < partySize; ++index) {
            int member = 0;
            serializer.SerializeInt(member);
            party.insert(member);
        }
    }

    int progressCount = 0;
    serializer.SerializeInt(progressCount);
    if (serializer.CountFits(progressCount, SmallestProgressBytes)) {
        // The lists inside may still run past the end: stop at the first failure.
        for (int index = 0; index < progressCount && !serializer.Failed(); ++index) {
            CCharaProgress record;
            record.Serialize(serializer);
            // Filed under the id it holds; a repeated id keeps the first record.
            progress.try_emplace(record.characterId, std::move(record));
        }
    }

    // A count below 1 is no item at all; more than 9 were never possible.
    ReadIntPairs(serializer, [this](int itemId, int count) {
        if (count >= 1) itemCounts.try_emplace(itemId, std::min(count, MaxItemCount));
    });
    ReadIntPairs(serializer, [this](int key, int value) { counters.try_emplace(key, value); });
}

CCharaProgress* CCampaign::GetProgress(int characterId, bool create)
{
    const auto found = progress.find(characterId);
    if (found != progress.end()) return &found->second;
    if (!create) return nullptr;
    CCharaProgress& record = progress[characterId];
    record.characterId = characterId;
    return &record;
}

void CCampaign::IncrementItem(int itemId)
{
    int& count = itemCounts[itemId];
    count = std::min(count + 1, MaxItemCount);
}

void CCampaign::DecrementItem(int itemId)
{
    const auto found = itemCounts.find(itemId);
    if (found == itemCounts.end()) return;
    if (--found->second <= 0) itemCounts.erase(found);
}

void CCampaign::AddCount(int key, int amount)
{
    int& count = counters[key];
    count = SaturatedSum(count, amount);
}

} // namespace QLN
