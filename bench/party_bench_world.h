// The demo game with the whole player cast in the party, 100 points and
// 5000 money, and the intermission's context built from that campaign with
// the first hero selected, for the intermission screens' benchmarks.
#pragma once

#include "bench/demo_bench_game.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/party_build.h"

namespace QLN::Bench {

class CPartyBenchWorld : public CDemoBenchGame {
public:
    static constexpr int PlayerCharacters = 7;

    CPartyBenchWorld()
    {
        Link(party);
        CGameDatabase& database = GetGameDatabase(context);
        database.campaign.Reset();
        database.campaign.summary.points = 100;
        database.campaign.summary.money = 5000;
        for (int chara = 0; chara < PlayerCharacters; ++chara) {
            database.campaign.party.insert(chara);
            database.campaign.GetProgress(chara, true);
        }
        BuildItemEntries(party);
        BuildPartyMembers(party);
        party.GetVariable(CIntermissionContext::VariableSelected) = 0;
    }

    CIntermissionContext party;
};

} // namespace QLN::Bench
