// A story world for the intermission's tests: characters and their records
// in the database's campaign, and an intermission context on the world's
// game, built as the intermission builds it.
#pragma once

#include <string>
#include <vector>

#include "story/intermission/intermission_context.h"
#include "story/intermission/party_build.h"
#include "tests/story/screen_world.h"

namespace QLN::IntermissionTest {

class PartyWorld : public StoryTest::ScreenWorld {
public:
    explicit PartyWorld(const std::string& inputScript = "") : ScreenWorld(inputScript)
    {
        party.game = context.game;
        party.input = context.input;
        party.music = context.music;
    }

    CCampaign& Campaign() { return Database().campaign; }
    // A character with a progress record; in the party unless told.
    CCharaProgress& AddCharacter(int characterId, bool inParty = true)
    {
        Database().charas.charas[characterId];
        if (inParty) Campaign().party.insert(characterId);
        return *Campaign().GetProgress(characterId, true);
    }
    void AddParty(const std::vector<int>& characterIds)
    {
        for (int characterId : characterIds) AddCharacter(characterId);
    }
    void Build()
    {
        party.ClearItemEntries();
        party.ClearMembers();
        BuildItemEntries(party);
        BuildPartyMembers(party);
    }

    CIntermissionContext party;
};

} // namespace QLN::IntermissionTest
