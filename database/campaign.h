// CCampaign: the state of one play-through, which is the whole of every save
// file and the head of the suspend file, and CSaveSummary, its first 44 bytes
// that the save list reads on their own. The byte layout is fixed: stored
// files rely on it.
#pragma once

#include <map>
#include <set>

#include "database/chara_progress.h"
#include "database/list_cursor.h"
#include "framework/file/serializer.h"

namespace QLN {

inline constexpr int MaxItemCount = 9;

class CSaveSummary : public CSerializable {
public:
    void Serialize(CSerializerBase& serializer) override;

    int mark = 1; // written as 1; only a load replaces it
    int reserved = 0;
    int retryCount = 0;
    int hero = -1;
    int heroLevel = 1;
    int currentScenario = 0;
    int money = 0;
    int points = 0;
    int totalTurns = 0;
    int proficiency = 0;
    int pictureCharacter = -1;
};

class CCampaign : public CSerializable {
public:
    // A new game: every summary field but the mark back to its start, no
    // scenario, and empty party, progress records and count maps.
    void Reset();
    // Loading reads into a separate campaign and takes it over only when the
    // whole record was read and its values are in range; otherwise this one
    // stays as it was and the serializer reports Failed().
    void Serialize(CSerializerBase& serializer) override;

    // The character's record; null when there is none, unless `create` makes
    // a fresh one (level 1, experience 500) under the id.
    CCharaProgress* GetProgress(int characterId, bool create);
    void ClearProgress() { progress.clear(); }

    // One more of the item, at most 9; a tenth is lost.
    void IncrementItem(int itemId);
    // One fewer; the entry goes at 0. An item not held is left alone.
    void DecrementItem(int itemId);
    // Adds to a script counter, starting it at the amount.
    void AddCount(int key, int amount);

    CSaveSummary summary;
    int nextScenario = -1;
    std::set<int> party;                     // character ids
    // Where storing has got to in the party; empty until the first store,
    // never saved, and left alone by Reset.
    CListCursor partyCursor;
    std::map<int, CCharaProgress> progress;  // by character id
    std::map<int, int> itemCounts;           // item id -> 1..9
    std::map<int, int> counters;             // key -> value, kept by stage scripts

private:
    void Store(CSerializerBase& serializer);
    void ReadInto(CSerializerBase& serializer);
};

} // namespace QLN
