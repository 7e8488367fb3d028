// CGameDatabase: every table of the game database, owned by the game for the
// whole run (faces, characters, weapons, the effect registries, the scenario
// list and the campaign), and the start-up load that fills them in order.
#pragma once

#include "database/campaign.h"
#include "database/chara_registry.h"
#include "database/effect_registry.h"
#include "database/face_map.h"
#include "database/item_registry.h"
#include "database/scenario_list.h"
#include "database/spirit_registry.h"
#include "database/weapon.h"
#include "framework/game_data.h"

namespace QLN {

class CGameDatabase : public CGameData {
public:
    // The files by their keywords, in the order their names resolve: faces
    // and id files before the files that name them; then the registries'
    // objects.
    void Load() override;
    std::string GetStepFile(const CSceneContext& context, int stepId) const override;

    CFaceMap faces;
    CCharaRegistry charas;
    CWeaponTable weapons;
    CEffectRegistry abilities;
    CSpiritRegistry spirits;
    CItemRegistry items;
    CScenarioList scenarios;
    CCampaign campaign;
};

// The database of the game the context belongs to.
CGameDatabase& GetGameDatabase(CSceneContext& context);

} // namespace QLN
