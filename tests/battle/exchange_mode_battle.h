// A battle on the demo's field map for the modes that end an exchange: the
// shared exchange, the music and sound-effect lists over the silent sound
// device, a stand-in effect player that notes each kind it was given, and a
// driver that opens the mode under test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_modes.h"
#include "framework/name_table.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_lists.h"
#include "platform/silent_sound_device.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::Battle::Testing {

// Stands in for the effect player: notes the kind it took and returns.
class CEffectRecorder : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        kinds.push_back(context.TopValue());
        context.PopValue();
        GetManager()->Return();
    }
    std::vector<int> kinds;
};

// The battle layer's modes in the registry before the stage is built.
struct BattleModesInRegistry {
    BattleModesInRegistry() { RegisterBattleModes(); }
    ~BattleModesInRegistry() { SLG::ClearModeMakers(); }
};

class ExchangeModeBattle {
public:
    // Frames a sound effect plays on the silent device.
    static constexpr int SoundFrames = 4;

    ExchangeModeBattle() : battle("")
    {
        battle.world->exchange = exchange;
        LoadSounds();
        battle.world->music = &music;
        battle.world->soundEffects = &soundEffects;
        auto recorder = std::make_unique<CEffectRecorder>();
        effects = recorder.get();
        battle.stage->AddMode(SLG::ModeEffectPlayer, std::move(recorder), *battle.world);
    }

    // A unit of the demo cast; player units on cells 20 on, others 30 on.
    SLG::CUnit& AddUnit(int id, const char* character, int side)
    {
        return battle.AddUnit(id, character, side, (side == SLG::SidePlayer ? 20 : 30) + id,
                              side == SLG::SidePlayer ? SLG::AIPlayer : SLG::AINormal);
    }
    CBattleRecord& Record(int role) { return exchange->records[static_cast<std::size_t>(role)]; }
    // The record takes the unit and its first weapon object.
    CBattleRecord& Link(int role, SLG::CUnit& unit)
    {
        CBattleRecord& record = Record(role);
        record.unit = CSmartPointer<SLG::CUnit>::Link(&unit);
        record.action.weapon = CSmartPointer<CWeaponAction>::Link(battle.world->GetWeapon(unit.status.weaponIds.front()));
        return record;
    }

    // Opens the mode from a driver; false when it did not return within the
    // frames (the driver stays, so a test can go on running frames).
    bool Open(int mode, int frames = 30)
    {
        auto driver = std::make_unique<SLG::Testing::CCallerMode>(mode);
        caller = driver.get();
        battle.Start(std::move(driver));
        return RunUntilReturned(frames);
    }
    bool RunUntilReturned(int frames)
    {
        for (int frame = 0; frame < frames && !Returned(); ++frame) RunFrame();
        return Returned();
    }
    bool Returned() const { return caller != nullptr && !caller->resumedBy.empty(); }
    // One frame of the game loop: the battle, then the sound lists' tick.
    void RunFrame()
    {
        battle.game.RunFrame(*battle.world, battle.root);
        music.Update();
        battle.game.Game().GetSoundEffects().Tick();
        device.AdvanceFrame();
    }

private:
    void LoadSounds()
    {
        BgmNames = CNameTable();
        SeNames = CNameTable();
        musicList->SetSoundFactory(&device);
        LoadBgmLists(*musicList, ConfigTable.GetFileName("BGM"), ConfigTable.GetFileName("BGM_ID"));
        CSoundEffectListLoader& list = battle.game.Game().GetSoundEffects();
        list.SetSoundFactory(&device);
        LoadSeLists(list, ConfigTable.GetFileName("SE"), ConfigTable.GetFileName("SE_ID"));
    }

public:
    BattleModesInRegistry registered;
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    SLG::Testing::FieldBattle battle;
    CSilentSoundDevice device{SoundFrames};
    CSmartPointer<CBgmList> musicList{new CBgmList};
    CBgmManager music{musicList};
    CSeManager soundEffects{battle.game.Game().GetSoundEffects()};
    CEffectRecorder* effects = nullptr;
    SLG::Testing::CCallerMode* caller = nullptr;
};

} // namespace QLN::Battle::Testing
