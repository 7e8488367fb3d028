// The exchange shown: in the battle demo, asked of the map scene, or over
// the map through the effect player; and the battle theme chosen.
#include <gtest/gtest.h>

#include "battle/animation/battle_animation_mode.h"
#include "tactics/map_scene.h"
#include "tests/battle/exchange_mode_battle.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using SLG::CMapScene;

// A demo symbol of NoSymbol marks a weapon without one, which keeps the exchange off the demo and
// on the map.
constexpr int NoSymbol = -1;

// The hero (player) attacks the soldier (enemy), each with its first weapon.
struct Exchange : Testing::ExchangeModeBattle {
    // The hero is linked as attacker and the soldier as defender, with a hit as the defender's
    // reaction. The owner is set to running so that a demo request shows as a change of state.
    Exchange()
    {
        hero = &AddUnit(1, "PLAYER_VESTOR", SLG::SidePlayer);
        soldier = &AddUnit(2, "ENEMY_SOLDIER", SLG::SideEnemy);
        Link(Role::Attacker, *hero);
        Link(Role::Defender, *soldier).reaction.outcome = OutcomeHit;
        exchange->attackerIsPlayer = 1;
        battle.owner.SetState(CMapScene::StateRunning);
    }
    // Gives the weapon linked in the given role's record, so cases can set its demo symbol or
    // battle theme.
    CWeapon& Weapon(int role) { return Record(role).action.weapon->weapon; }

    SLG::CUnit* hero = nullptr;
    SLG::CUnit* soldier = nullptr;
};

// The demo plays only when VarBattleAnimation is nonzero and the attacker's weapon has a symbol.
// The defender's symbol matters only when there is a counter. When the demo is refused, the whole
// exchange goes to the map.
TEST(BattleAnimationMode, PlaysInTheDemoOnlyWhenSwitchedOnAndEveryWeaponUsedHasASymbol)
{
    struct Case {
        const char* what;
        int animation;   // -8
        int attackerSymbol;
        bool counter;
        int defenderSymbol;
        bool demo;
    };
    const Case cases[] = {
        {"switched off", 0, 3, false, 4, false},
        {"switched on, attack only", 1, 3, false, NoSymbol, true},
        {"the attacker's weapon has none", 1, NoSymbol, false, 4, false},
        {"a counter with a symbol too", 1, 3, true, 4, true},
        {"a counter without one sends the whole exchange to the map", 1, 3, true, NoSymbol, false},
        {"any value but 0 switches it on", 2, 3, false, NoSymbol, true},
    };
    for (const Case& c : cases) {
        Exchange e;
        e.battle.world->GetVariable(SLG::VarBattleAnimation) = c.animation;
        e.Weapon(Role::Attacker).demoSymbolId = c.attackerSymbol;
        e.Weapon(Role::Defender).demoSymbolId = c.defenderSymbol;
        // A missed outcome on the attacker's record is what makes this exchange include the
        // defender's counter.
        if (c.counter) e.Record(Role::Attacker).reaction.outcome = OutcomeMissed;
        const bool returned = e.Open(SLG::ModeBattleAnimation);
        // In the demo case Open must not return yet, must leave the owner in StateDemoRequest and
        // queue no effect. It must return within three runs once the owner is running again.
        if (c.demo) {
            EXPECT_FALSE(returned) << c.what << ": returned before the demo ended";
            EXPECT_EQ(e.battle.owner.GetState(), CMapScene::StateDemoRequest) << c.what;
            EXPECT_TRUE(e.effects->kinds.empty()) << c.what;
            e.battle.owner.SetState(CMapScene::StateRunning);
            EXPECT_TRUE(e.RunUntilReturned(3)) << c.what << ": still open after the map scene wrote 4";
        } else {
            // In the map case the mode returns at once, having queued exactly one effect of kind
            // 0.
            EXPECT_TRUE(returned) << c.what;
            EXPECT_EQ(e.effects->kinds, std::vector<int>{0}) << c.what << ": one exchange on the map";
            EXPECT_EQ(e.battle.owner.GetState(), CMapScene::StateRunning) << c.what;
        }
        // In both cases the caller is resumed exactly once, by this mode, and the world is left
        // with no pushed values.
        EXPECT_EQ(e.caller->resumedBy, std::vector<int>{SLG::ModeBattleAnimation}) << c.what;
        EXPECT_EQ(e.battle.world->CountValues(), 0) << c.what;
    }
}

// While the map scene is fading out or in, the mode keeps waiting. It returns only after the owner
// is set back to running.
TEST(BattleAnimationMode, WaitsThroughTheDemoUntilThePictureIsBack)
{
    Exchange e;
    e.battle.world->GetVariable(SLG::VarBattleAnimation) = 1;
    e.Weapon(Role::Attacker).demoSymbolId = 3;
    ASSERT_FALSE(e.Open(SLG::ModeBattleAnimation));
    for (int owner : {CMapScene::StateDemoFadeOut, CMapScene::StateDemoFadeIn}) {
        e.battle.owner.SetState(owner);
        EXPECT_FALSE(e.RunUntilReturned(3)) << "returned while the map scene was in state " << owner;
    }
    e.battle.owner.SetState(CMapScene::StateRunning);
    EXPECT_TRUE(e.RunUntilReturned(3));
}

// When the player attacks, the theme is taken from the defender's character, then the attacker's
// weapon, then the attacker's character. Otherwise the order is the attacker's weapon, the
// attacker's character, then the defender's character. A value of -1 names no theme.
TEST(BattleAnimationMode, ChoosesTheBattleThemeByWhoAttacks)
{
    struct Case {
        const char* what;
        int attackerIsPlayer;
        int defenderCharacter, attackerWeapon, attackerCharacter;
        int selected;   // the tune selected and playing before
        int expected;
        int state;      // the music's state after the opening
    };
    const Case cases[] = {
        {"player: the defender's character first", 1, 4, 5, 6, 0, 4, CBgmManager::FadingIn},
        {"player: then the attacker's weapon", 1, -1, 5, 6, 0, 5, CBgmManager::FadingIn},
        {"player: then the attacker's character", 1, -1, -1, 6, 0, 6, CBgmManager::FadingIn},
        {"other side: the attacker's weapon first", 0, 4, 5, 6, 0, 5, CBgmManager::FadingIn},
        {"other side: then the attacker's character", 0, 4, -1, 6, 0, 6, CBgmManager::FadingIn},
        {"other side: the defender's character last", 0, 4, -1, -1, 0, 4, CBgmManager::FadingIn},
        {"none named: the music stays", 1, -1, -1, -1, 0, 0, CBgmManager::Playing},
        {"already selected: not restarted", 1, 4, 5, 6, 4, 4, CBgmManager::Playing},
    };
    for (const Case& c : cases) {
        Exchange e;
        e.exchange->attackerIsPlayer = c.attackerIsPlayer;
        e.soldier->status.bgmId = c.defenderCharacter;
        e.Weapon(Role::Attacker).bgmId = c.attackerWeapon;
        e.hero->status.bgmId = c.attackerCharacter;
        // The previous tune is selected and playing first. The expected state then tells a restart
        // (FadingIn) apart from the tune being left alone (Playing).
        e.music.Select(c.selected);
        e.music.Play();
        CBattleAnimationMode mode;
        // OnInit alone chooses the theme; Open is never called here.
        mode.OnInit(*e.battle.world);
        EXPECT_EQ(e.music.GetNumber(), c.expected) << c.what;
        EXPECT_EQ(e.music.GetState(), c.state) << c.what;
    }
}

// With no demo symbol the mode goes to the effect player. The effect kind is pushed once, even
// though Update runs twice.
TEST(BattleAnimationMode, AsksForTheEffectPlayerOncePerOpening)
{
    Exchange e;
    // Shown over the map: the demo's weapons have animations of their own.
    e.Weapon(Role::Attacker).demoSymbolId = NoSymbol;
    CBattleAnimationMode mode;
    // The mode gets the battle's mode stack as its manager before OnInit, which this path uses.
    mode.SetManager(CSmartPointer<CStateManager>::Link(e.battle.modeStack));
    mode.OnInit(*e.battle.world);
    mode.Update(*e.battle.world);
    mode.Update(*e.battle.world);
    EXPECT_EQ(e.battle.world->CountValues(), 1) << "the kind pushed twice";
    EXPECT_EQ(mode.GetState(), CBattleAnimationMode::StateEffectPlayer);
}

} // namespace
} // namespace QLN::Battle
