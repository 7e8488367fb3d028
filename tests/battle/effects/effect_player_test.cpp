// The on-map effect player over the demo's field map: each exchange, heal,
// supply, spirit command and item as the list of what the player shows,
// step by step, and when it returns to its caller.
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/name_tables.h"
#include "battle/effects/battle_map_effect_node.h"
#include "battle/effects/clip_effect_nodes.h"
#include "battle/effects/effect_player_mode.h"
#include "database/spirit_registry.h"
#include "framework/config_table.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_lists.h"
#include "platform/silent_sound_device.h"
#include "tactics/modes/mode_id.h"
#include "tests/support/golden_image.h"
#include "tests/support/layout_picture.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using SLG::CUnit;
using SLG::Testing::CCallerMode;
using SLG::Testing::FieldBattle;

// Each id is also the unit's index in `units`; the constructor links record r to the unit with id
// r + 1, so these four ids follow the record order.
constexpr int AttackerId = 1;
constexpr int DefenderId = 2;
constexpr int SupportAttackerId = 3;
constexpr int SupportDefenderId = 4;
// The silent device's sounds last this many device frames; the heal and supply frame counts below
// are built from it, for example 1 + (4 - 1) + 32 + 1 + 1 = 38.
constexpr int SoundFrames = 4;

// Indexed by the value `GetSlot` returns, so the order of these names must match the banner
// values.
const char* const BannerNames[] = {"SupportDefence", "SupportAttack", "Counter", "Guard", "Dodge", "Barrier", "PowerUp"};
// Indexed by the result sprite's state: 0 prints "hit", 1 "miss", 2 "critical".
const char* const ResultNames[] = {"hit", "miss", "critical"};

// Panel 0 is the left one; every other index prints as the right.
std::string Side(int panel) { return panel == 0 ? "L" : "R"; }

// Turns a banner column into "[Name Name]", skipping empty slots in slot order; slots Guard,
// empty, Dodge give "[Guard Dodge]", and an all-empty column gives "[]".
std::string Column(const CBattleBanner& column)
{
    std::string text = "[";
    for (int slot = 0; slot < CBattleBanner::SlotCount; ++slot) {
        const int banner = column.GetSlot(slot);
        if (banner == CBattleBanner::EmptySlot) continue;
        // `text` holds only "[" before the first name, so the separating space goes in front of
        // the second name onward.
        if (text.size() > 1) text += " ";
        text += BannerNames[banner];
    }
    return text + "]";
}

// A battle on the field map with four units, the demo's map effects and
// the effect player registered as the stage registers it.
class EffectStage {
public:
    // Order matters: the sounds and the exchange link exist before the player mode is added, and
    // the records are linked only after `exchange.Reset()`, so each test starts with the four
    // units in the records.
    explicit EffectStage(bool withMapEffects = true) : battle("")
    {
        HandNameTablesToLabels();
        LoadSounds();
        battle.world->exchange = CSmartPointer<CBattleExchange>::Link(&exchange);
        // Without the map effects the exchange node gets no clip, which the update-count test
        // checks with `GetClip() == nullptr`.
        if (withMapEffects) LoadSymbolFile(battle.world->GetEffects(), ConfigTable.GetFileName("MAP_EFFECT"));
        // `units[0]` stays null; the attacker and its support are player units, the defender and
        // its support enemies.
        units[AttackerId] = &battle.AddUnit(AttackerId, "PLAYER_VESTOR", SLG::SidePlayer, 78, SLG::AIPlayer);
        units[DefenderId] = &battle.AddUnit(DefenderId, "ENEMY_SOLDIER", SLG::SideEnemy, 79, SLG::AINormal);
        units[SupportAttackerId] = &battle.AddUnit(SupportAttackerId, "PLAYER_LIMERA", SLG::SidePlayer, 62, SLG::AIPlayer);
        units[SupportDefenderId] = &battle.AddUnit(SupportDefenderId, "ENEMY_SOLDIER", SLG::SideEnemy, 95, SLG::AINormal);
        auto mode = std::make_unique<CEffectPlayerMode>();
        // The stage owns the mode after `AddMode`; `player` is a plain pointer into it, valid
        // while `battle` lives.
        player = mode.get();
        battle.stage->AddMode(SLG::ModeEffectPlayer, std::move(mode), *battle.world);
        exchange.Reset();
        // Record r gets the unit with id r + 1, so the attacker's record holds unit 1 and the
        // support defender's record holds unit 4.
        for (int role = 0; role < CBattleExchange::RecordCount; ++role) Record(role).unit = CSmartPointer<CUnit>::Link(units[role + 1]);
    }
    // Runs before any member is destroyed, so the world drops its link to `exchange` while both
    // still exist.
    ~EffectStage() { battle.world->exchange = {}; }

    // The role is used as the array index as it stands; nothing checks its range.
    CBattleRecord& Record(int role) { return exchange.records[static_cast<std::size_t>(role)]; }
    // A strike of `striker` on `target` with the outcome and damage.
    void Strike(int striker, int target, int outcome, int damage = 1200)
    {
        // Only the striker's damage and the target's outcome are set; criticals, marks and weapons
        // are set by the cases themselves.
        Record(striker).action.damage = damage;
        Record(target).reaction.outcome = outcome;
    }

    // Opens the player with the kind, runs it to its return (or the cap) and
    // answers the frames it took; `watch` sees every frame.
    int Play(int kind, const std::function<void()>& watch = {}, int cap = 1000)
    {
        // The count includes the frame in which the caller is resumed; when `cap` is reached first
        // the result is `cap` and `resumedBy` stays empty.
        Open(kind);
        int frames = 0;
        while (caller->resumedBy.empty() && frames < cap) {
            RunFrame();
            ++frames;
            // `watch` runs after the frame, so it sees the state that frame left behind.
            if (watch) watch();
        }
        return frames;
    }
    // Pushes the kind; the caller opens the player at the next frame.
    void Open(int kind)
    {
        // The kind travels as a pushed value; the player takes it when it opens, so after the
        // return the world holds no values.
        battle.world->PushValue(kind);
        auto driver = std::make_unique<CCallerMode>(SLG::ModeEffectPlayer);
        // The stage owns the driver after `Start`; `caller` stays a plain pointer so tests can
        // read `resumedBy`.
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    // A frame, then the sound list's and the device's tick, as the frame
    // loop runs them.
    void RunFrame()
    {
        // Game frame, then the sound list's tick, then the device: a sound started this frame is
        // ticked and counted in the same frame.
        battle.game.RunFrame(*battle.world, battle.root);
        battle.game.Game().GetSoundEffects().Tick();
        device.AdvanceFrame();
    }
    // The sound files started, in order.
    std::vector<std::string> SoundsPlayed() const
    {
        // Keeps only lines that end in " Play" and cuts out the text between the first space and
        // that suffix; a line "7 a.wav Play" gives "a.wav".
        constexpr std::string_view Play = " Play";
        std::vector<std::string> played;
        for (const std::string& line : device.Journal())
            if (line.ends_with(Play)) {
                const std::size_t start = line.find(' ') + 1;
                played.push_back(line.substr(start, line.size() - start - Play.size()));
            }
        return played;
    }
    // Frames until `done` holds after one; false when the cap came first.
    bool RunUntil(const std::function<bool()>& done, int cap = 300)
    {
        // The check comes after each frame, so a condition that already holds still costs one
        // frame; after `cap` frames without it the result is false.
        for (int frame = 0; frame < cap; ++frame) {
            RunFrame();
            if (done()) return true;
        }
        return false;
    }

    CBattleMapEffectNode& ExchangeNode()
    {
        // The reference cast throws if the exchange kind's effect is not a battle map effect node.
        return dynamic_cast<CBattleMapEffectNode&>(*player->GetEffect(CEffectPlayerMode::KindExchange));
    }

    // What the exchange shows, a line each time a step begins: the intros
    // with their banner, the marker's flight with the captions and the
    // striker's banners, and the result with the number and the target's
    // banners.
    std::vector<std::string> PlayExchange()
    {
        // One line per change of state, not per frame: a step lasting eleven frames adds one line,
        // and states outside the switch add none.
        std::vector<std::string> shown;
        CBattleMapEffectNode& node = ExchangeNode();
        // -1 is never a step state, so the first frame always counts as a change.
        int last = -1;
        Play(CEffectPlayerMode::KindExchange, [&] {
            const int state = node.GetState();
            if (state == last) return;
            last = state;
            std::ostringstream line;
            switch (state) {
            case CBattleMapEffectNode::StepCounterBanner:
            case CBattleMapEffectNode::StepSupportDefenceBanner:
            case CBattleMapEffectNode::StepSupportAttackBanner:
                for (int panel = 0; panel < 2; ++panel)
                    if (node.GetBanner(panel).IsVisible()) line << "intro " << Side(panel) << Column(node.GetBanner(panel));
                break;
            case CBattleMapEffectNode::StepFlight: {
                // The marker starting at x 269 means the striker is on the left and flies to 374;
                // any other start is printed as flying to 269 from the right.
                const int from = node.GetMarker().GetX();
                const int striker = from == 269 ? 0 : 1;
                line << "strike " << from << ">" << (striker == 0 ? 374 : 269) << " captions "
                     << player->GetPanel(0).GetCaption() << player->GetPanel(1).GetCaption() << " striker"
                     << Column(node.GetBanner(striker)) << " figures " << Figures(node);
                break;
            }
            case CBattleMapEffectNode::StepAfterStrike:
                for (int panel = 0; panel < 2; ++panel) {
                    // Only visible result badges print, so a step that shows one badge yields one
                    // entry such as "hit R number -1200 target[]".
                    if (!node.GetResult(panel).IsVisible()) continue;
                    line << ResultNames[node.GetResult(panel).GetState()] << " " << Side(panel) << " number ";
                    if (node.GetNumber().IsVisible()) line << node.GetNumber().GetValue();
                    else line << "hidden";
                    // A hidden banner column prints as "[]" even if its slots hold banners.
                    line << " target" << (node.GetBanner(panel).IsVisible() ? Column(node.GetBanner(panel)) : "[]");
                }
                break;
            // Steps not listed return without adding a line.
            default: return;
            }
            shown.push_back(line.str());
        });
        // The last entry tells whether `Play` saw the return or stopped at its cap.
        shown.push_back(caller->resumedBy.empty() ? "no return" : "returned");
        return shown;
    }

    // Main and support figure shown, per panel: "m-|m-" etc.
    static std::string Figures(CBattleMapEffectNode& node)
    {
        // Left panel first, then "|", then the right; "m-|-s" means the left shows its main figure
        // and the right only its support figure.
        std::string text;
        for (int panel = 0; panel < 2; ++panel) {
            if (panel == 1) text += "|";
            text += node.GetFigure(panel, CBattleMapEffectNode::FigureMain).IsVisible() ? "m" : "-";
            text += node.GetFigure(panel, CBattleMapEffectNode::FigureSupport).IsVisible() ? "s" : "-";
        }
        return text;
    }

    // The demo's sound-effect list on a silent device whose sounds last
    // four frames.
    void LoadSounds()
    {
        // The name table is emptied before the lists load, so the stage starts from the lists in
        // the "SE" and "SE_ID" files alone.
        SeNames = CNameTable();
        CSoundEffectListLoader& list = battle.game.Game().GetSoundEffects();
        // With the silent device as factory, every sound started goes to its journal, which
        // `SoundsPlayed` reads.
        list.SetSoundFactory(&device);
        LoadSeLists(list, ConfigTable.GetFileName("SE"), ConfigTable.GetFileName("SE_ID"));
        battle.world->soundEffects = &sounds;
    }

    // Declared first, so it is built before `battle` and the sound list that uses it, and
    // destroyed after them.
    CSilentSoundDevice device{SoundFrames};
    CBattleExchange exchange;   // outlives the world that links it
    FieldBattle battle;
    // Built after `battle` because it wraps that game's sound-effect list; the declaration order
    // provides this.
    CSeManager sounds{battle.game.Game().GetSoundEffects()};
    // Indexed by unit id, 1 to 4; index 0 stays null.
    CUnit* units[5] = {};
    CEffectPlayerMode* player = nullptr;
    CCallerMode* caller = nullptr;
};

TEST(EffectPlayer, ExchangesShowTheirStrikesInOrder)
{
    struct Case {
        const char* name;
        std::function<void(EffectStage&)> setUp;
        std::vector<std::string> shown;
    };
    // Each case lists the lines `PlayExchange` prints, ending in "returned".
    const Case cases[] = {
        {"an enemy attacker's plain hit flies left to right",
         [](EffectStage& s) { s.Strike(Role::Attacker, Role::Defender, OutcomeHit); },
         {"strike 269>374 captions 01 striker[] figures m-|m-", "hit R number -1200 target[]", "returned"}},
        {"a player attacker stands on the right and strikes leftwards",
         [](EffectStage& s) {
             // With the attacker on the player's side the flight goes 374>269, the hit lands on L
             // and the captions swap to "10".
             s.exchange.attackerIsPlayer = 1;
             s.Strike(Role::Attacker, Role::Defender, OutcomeHit);
         },
         {"strike 374>269 captions 10 striker[] figures m-|m-", "hit L number -1200 target[]", "returned"}},
        {"a miss shows no number and no target banners",
         [](EffectStage& s) {
             s.Strike(Role::Attacker, Role::Defender, OutcomeMissed);
             // A reaction mark that the guarded critical case shows among the target's banners
             // stays hidden on a miss, as does the number.
             s.Record(Role::Defender).reaction.Add(40);
         },
         {"strike 269>374 captions 01 striker[] figures m-|m-", "miss R number hidden target[]", "returned"}},
        {"a critical, guarded, behind the striker's barrier and the target's dodge",
         [](EffectStage& s) {
             s.Strike(Role::Attacker, Role::Defender, OutcomeGuarded, 300);
             // Critical shows the "critical" badge in place of "hit"; the damage passed to
             // `Strike` is 300, so the number reads -300.
             s.Record(Role::Attacker).action.critical = true;
             s.Record(Role::Attacker).action.Add(23);
             s.Record(Role::Defender).reaction.Add(40);
             s.Record(Role::Defender).reaction.Add(35);
         },
         {"strike 269>374 captions 01 striker[Barrier] figures m-|m-",
          "critical R number -300 target[Guard Dodge Barrier]", "returned"}},
        {"counter first: the defender strikes before the attack and not after it",
         [](EffectStage& s) {
             // The counter mark together with the defender's own strike gives the counter intro on
             // the right and the defender's strike before the attack.
             s.Record(Role::Defender).action.Add(4);
             s.Strike(Role::Defender, Role::Attacker, OutcomeHit, 500);
             s.Strike(Role::Attacker, Role::Defender, OutcomeHit, 700);
         },
         {"intro R[Counter]", "strike 374>269 captions 01 striker[] figures m-|m-",
          "hit L number -500 target[]", "strike 269>374 captions 01 striker[] figures m-|m-",
          "hit R number -700 target[]", "returned"}},
        {"a counter first that destroyed the attacker shows no phantom attack",
         [](EffectStage& s) {
             s.Record(Role::Defender).action.Add(4);
             // Only the defender's damage is set here, and the expected lines end after the
             // counter's hit.
             s.Strike(Role::Defender, Role::Attacker, OutcomeHit, 5000);
         },
         {"intro R[Counter]", "strike 374>269 captions 01 striker[] figures m-|m-",
          "hit L number -5000 target[]", "returned"}},
        {"a stale counter mark without a counter shows none",
         [](EffectStage& s) {
             // The mark alone, with no damage on the defender's record, gives the same lines as a
             // plain hit.
             s.Record(Role::Defender).action.Add(4);
             s.Strike(Role::Attacker, Role::Defender, OutcomeHit);
         },
         {"strike 269>374 captions 01 striker[] figures m-|m-", "hit R number -1200 target[]", "returned"}},
        {"a support defence, then the counter with the defender back",
         [](EffectStage& s) {
             // The support defender takes the hit: captions "03" and, on the right, only the
             // support figure; the counter afterwards shows the main figures again.
             s.Strike(Role::Attacker, Role::SupportDefender, OutcomeHit, 400);
             s.Strike(Role::Defender, Role::Attacker, OutcomeMissed, 900);
         },
         {"intro R[SupportDefence]", "strike 269>374 captions 03 striker[] figures m-|-s",
          "hit R number -400 target[]", "strike 374>269 captions 01 striker[] figures m-|m-",
          "miss L number hidden target[]", "returned"}},
        {"the support attack comes last, its outcome from its own record",
         [](EffectStage& s) {
             s.Strike(Role::Attacker, Role::Defender, OutcomeHit, 100);
             s.Strike(Role::Defender, Role::Attacker, OutcomeHit, 200);
             // The support attack reads its damage and outcome from its own record, so its target
             // shows "[Guard]" with the number -300.
             s.Record(Role::SupportAttacker).action.damage = 300;
             s.Record(Role::SupportAttacker).reaction.outcome = OutcomeGuarded;
         },
         {"strike 269>374 captions 01 striker[] figures m-|m-", "hit R number -100 target[]",
          "strike 374>269 captions 01 striker[] figures m-|m-", "hit L number -200 target[]",
          "intro L[SupportAttack]", "strike 269>374 captions 21 striker[] figures -s|m-",
          "hit R number -300 target[Guard]", "returned"}},
    };
    // A fresh stage per case, so no case sees another's exchange or units.
    for (const Case& c : cases) {
        EffectStage stage;
        c.setUp(stage);
        EXPECT_EQ(stage.PlayExchange(), c.shown) << c.name;
    }
}

TEST(EffectPlayer, StatusWeaponShowsPowerUpAndNeverTheNumber)
{
    EffectStage stage;
    // Zero damage together with a status weapon: the expected lines show no number and the PowerUp
    // banner on the target.
    stage.Strike(Role::Attacker, Role::Defender, OutcomeHit, 0);
    auto status = std::unique_ptr<CWeaponAction>(CreateWeaponAction(WeaponKind::STATUS));
    status->weapon.kind = WeaponKind::STATUS;
    stage.Record(Role::Attacker).action.weapon = CSmartPointer<CWeaponAction>::Link(status.get());
    EXPECT_EQ(stage.PlayExchange(), (std::vector<std::string>{"strike 269>374 captions 01 striker[] figures m-|m-",
                                                              "hit R number hidden target[PowerUp]", "returned"}));
    // `status` is declared after `stage` and destroyed first, so the record's link to it is
    // dropped here.
    stage.Record(Role::Attacker).action.weapon = {};
}

// Updates until a fresh "DAMAGE" clip reports its end.
int DamageClipUpdates(EffectStage& stage)
{
    // -1 when the map effects have no "DAMAGE" clip; the loop stops at 1000 updates when the clip
    // never ends.
    std::unique_ptr<SLG::COneShotClip> clip = SLG::CreateEffectClip(stage.battle.world->GetEffects(), "DAMAGE");
    if (clip == nullptr) return -1;
    clip->Reset(*stage.battle.world);
    // Only the update pass is dispatched, so each loop turn counts one update.
    stage.battle.world->pass = true;
    int updates = 0;
    while (!clip->IsFinished() && updates < 1000) {
        clip->Dispatch(*stage.battle.world);
        ++updates;
    }
    return updates;
}

// The updates a plain hit spends in each state, and the frame of the
// return: waits of 11, the flight's 11, the clip to its end (one update
// when the map effects lack it), then the end.
TEST(EffectPlayer, PlainHitTakesItsUpdateCounts)
{
    // Without map effects the clip step still takes one update, so the expected map uses 1 there.
    for (const bool withMapEffects : {true, false}) {
        EffectStage stage(withMapEffects);
        stage.Strike(Role::Attacker, Role::Defender, OutcomeHit);
        const int clipUpdates = withMapEffects ? DamageClipUpdates(stage) : 1;
        if (withMapEffects) {
            EXPECT_GE(clipUpdates, 10) << "the demo's DAMAGE clip";
        } else {
            EXPECT_EQ(stage.ExchangeNode().GetClip(), nullptr);
        }
        CBattleMapEffectNode& node = stage.ExchangeNode();
        std::map<int, int> spent;
        // Each frame is counted under the state the previous frame left, starting from the strike
        // wait, so the first frame counts as a wait.
        int before = CBattleMapEffectNode::StepStrikeWait;
        bool finished = false;
        const int frames = stage.Play(CEffectPlayerMode::KindExchange, [&] {
            if (finished) return;
            ++spent[before];
            before = node.GetState();
            // Once the player reports finished, later frames, including the return frame, are not
            // counted.
            finished = stage.player->GetState() == CEffectPlayerMode::StateFinished;
        });
        const std::map<int, int> expected = {{CBattleMapEffectNode::StepStrikeWait, 11},
                                             {CBattleMapEffectNode::StepFlight, 11},
                                             {CBattleMapEffectNode::StepClip, clipUpdates},
                                             {CBattleMapEffectNode::StepAfterStrike, 11},
                                             {CBattleMapEffectNode::StepNext, 1}};
        EXPECT_EQ(spent, expected) << withMapEffects;
        // With map effects absent: 11 + 11 + 1 + 11 + 1 + 1 = 36 frames, the last one being the
        // return.
        EXPECT_EQ(frames, 11 + 11 + clipUpdates + 11 + 1 + 1) << withMapEffects << ": returns the frame after the end";
    }
}

TEST(EffectPlayer, SingleUnitEffectsShowTheirAmount)
{
    struct Case {
        const char* name;
        int kind;
        std::function<void(EffectStage&)> setUp;
        int caption;
        bool numberShown;
        // -1 means the GUTS cap: three tenths of the target's HP, worked out at the check.
        int number;
        int clip;   // -1: no clip
        int spiritId;   // whose name shows; -1: none
    };
    const CClipEffectNode::ClipIndex blue = CClipEffectNode::ClipBlue;
    const CClipEffectNode::ClipIndex red = CClipEffectNode::ClipRed;
    // The user is the support attacker, which each case sets as the acting unit; the spirit sits
    // in slot 2 and `VarListSlot` 2 selects it; `missingHp` goes on the target, unit 1.
    auto spirit = [](int spiritId, int missingHp = 0) {
        return [spiritId, missingHp](EffectStage& s) {
            CUnit& user = *s.units[SupportAttackerId];
            user.status.spiritSlots[2] = CIdValue(spiritId, 10);
            s.battle.world->GetVariable(SLG::VarListSlot) = 2;
            s.units[AttackerId]->status.consumption.hp = missingHp;
        };
    };
    const Case cases[] = {
        {"a heal of 120 shows +120", CEffectPlayerMode::KindHeal,
         [](EffectStage& s) { s.Record(Role::Attacker).action.damage = -120; }, 4, true, 120, -1, -1},
        {"a supply shows the EN still missing", CEffectPlayerMode::KindSupply,
         [](EffectStage& s) { s.units[AttackerId]->status.consumption.en = 37; }, 4, true, 37, -1, -1},
        {"WEAK plays blue and shows -10", CEffectPlayerMode::KindSpirit, spirit(Spirit::WEAK), 6, true, -10, blue, Spirit::WEAK},
        {"GUTS caps the heal at three tenths of full HP", CEffectPlayerMode::KindSpirit, spirit(Spirit::GUTS, 100000), 6,
         true, -1, red, Spirit::GUTS},
        {"GUTS with little HP missing shows what is missing", CEffectPlayerMode::KindSpirit, spirit(Spirit::GUTS, 5), 6,
         true, 5, red, Spirit::GUTS},
        {"a slot number out of range shows no name and no number", CEffectPlayerMode::KindSpirit,
         [](EffectStage& s) { s.battle.world->GetVariable(SLG::VarListSlot) = 9; }, 6, false, 0, blue, -1},
        {"item 0 shows the missing HP", CEffectPlayerMode::KindItem,
         [](EffectStage& s) {
             // Slot 1 holds item id 0, the only one that shows a number; slot 0 holds id 3.
             s.units[SupportAttackerId]->status.items = {CIdValue(3, 0), CIdValue(0, 1)};
             s.battle.world->GetVariable(SLG::VarListSlot) = 1;
             s.units[AttackerId]->status.consumption.hp = 40;
         },
         7, true, 40, blue, -1},
        {"another item shows no number", CEffectPlayerMode::KindItem,
         [](EffectStage& s) {
             s.units[SupportAttackerId]->status.items = {CIdValue(3, 0), CIdValue(0, 1)};
             s.battle.world->GetVariable(SLG::VarListSlot) = 0;
         },
         7, false, 0, blue, -1},
    };
    for (const Case& c : cases) {
        EffectStage stage;
        // Set before `setUp` so a case can still change them.
        stage.battle.world->GetVariable(SLG::VarActingUnit) = SupportAttackerId;
        stage.battle.world->GetVariable(SLG::VarTargetUnit) = AttackerId;
        c.setUp(stage);
        // The cast picks the node type for the case's kind; a kind without such a node throws.
        auto& node = dynamic_cast<CTargetEffectNode&>(*stage.player->GetEffect(c.kind));
        bool numberShownEarly = false;
        bool numberShownAtEnd = false;
        int frame = 0;
        stage.Play(c.kind, [&] {
            ++frame;
            // Checked on the first frame only; the value seen in state 2 is overwritten on each
            // frame the node spends there, so the last one counts.
            if (frame == 1) numberShownEarly = node.GetNumber().IsVisible();
            if (node.GetState() == 2) numberShownAtEnd = node.GetNumber().IsVisible();
        });
        EXPECT_EQ(stage.caller->resumedBy.size(), 1u) << c.name;
        EXPECT_FALSE(stage.player->GetPanel(0).IsVisible()) << c.name;
        EXPECT_EQ(stage.player->GetPanel(1).GetCaption(), c.caption) << c.name;
        EXPECT_EQ(numberShownAtEnd, c.numberShown) << c.name;
        // Only the clipless effects, heal and supply, show their number from the first frame, and
        // only when they show one at all.
        EXPECT_EQ(numberShownEarly, c.clip < 0 && c.numberShown) << c.name << ": heal and supply show it throughout";
        // With 1000 HP the GUTS cap would be 1000 * 3 / 10 = 300.
        const int expectedNumber = c.number == -1 ? stage.units[AttackerId]->status.battle.hp * 3 / 10 : c.number;
        if (c.numberShown) {
            EXPECT_EQ(node.GetNumber().GetValue(), expectedNumber) << c.name;
        }
        // The plus sign is expected on in every case, the negative spirit numbers included.
        EXPECT_TRUE(node.GetNumber().IsPlusShown()) << c.name;
        if (c.clip >= 0) {
            EXPECT_EQ(dynamic_cast<CClipEffectNode&>(node).GetChosenClip(), c.clip) << c.name;
        }
        if (c.kind == CEffectPlayerMode::KindSpirit) {
            // A slot out of range expects an empty name.
            const std::string expectedName = c.spiritId >= 0 ? SpiritNameTable.at(c.spiritId) : "";
            EXPECT_EQ(dynamic_cast<CSpiritEffectNode&>(node).GetName().GetTextPlane().GetFont().GetText(), expectedName)
                << c.name;
        }
    }
}

// The heal and supply count only the updates in which "CURE" is silent;
// the clips play their own sounds.
TEST(EffectPlayer, EffectsPlayTheirSounds)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> played;
        int frames;   // -1: not checked
    };
    const Case cases[] = {
        // The play update (CURE's first frame passes with it), the rest of
        // CURE's frames, 32 silent updates, the end, the return.
        {"heal", CEffectPlayerMode::KindHeal, {"data1\\se\\cure.wav"}, 1 + (SoundFrames - 1) + 32 + 1 + 1},
        {"supply", CEffectPlayerMode::KindSupply, {"data1\\se\\cure.wav"}, 1 + (SoundFrames - 1) + 32 + 1 + 1},
        {"spirit command", CEffectPlayerMode::KindSpirit, {"data1\\se\\magic.wav"}, -1},
        {"item", CEffectPlayerMode::KindItem, {"data1\\se\\magic.wav"}, -1},
        {"exchange", CEffectPlayerMode::KindExchange, {"data1\\se\\hit.wav"}, -1},
    };
    for (const Case& c : cases) {
        EffectStage stage;
        // Every case gets a target and a plain hit, so each kind has something to act on.
        stage.battle.world->GetVariable(SLG::VarTargetUnit) = AttackerId;
        stage.Strike(Role::Attacker, Role::Defender, OutcomeHit);
        const int frames = stage.Play(c.kind);
        EXPECT_EQ(stage.SoundsPlayed(), c.played) << c.name;
        if (c.frames >= 0) {
            EXPECT_EQ(frames, c.frames) << c.name;
        }
    }
}

TEST(EffectPlayer, UnknownKindsAndMissingUnitsStillReturn)
{
    struct Case {
        const char* name;
        int kind;
        int maxFrames;
    };
    // The names pair 1 with a heal, 3 with a spirit command and 0 with an exchange; 5 and -1 must
    // return within one frame.
    const Case cases[] = {
        {"kind 5", 5, 1}, {"kind -1", -1, 1}, {"a heal without a target", 1, 40},
        {"a spirit command without units", 3, 80}, {"an exchange without participants", 0, 40},
    };
    for (const Case& c : cases) {
        EffectStage stage(false);
        // No unit has id 77 or 78, and the records are unlinked below, so every kind runs with no
        // units.
        stage.battle.world->GetVariable(SLG::VarTargetUnit) = 77;
        stage.battle.world->GetVariable(SLG::VarActingUnit) = 78;
        for (CBattleRecord& record : stage.exchange.records) record.unit = {};
        const int frames = stage.Play(c.kind);
        EXPECT_EQ(stage.caller->resumedBy.size(), 1u) << c.name;
        EXPECT_LE(frames, c.maxFrames) << c.name;
        // Holds for every kind, the unknown ones included.
        EXPECT_EQ(stage.battle.world->CountValues(), 0) << c.name << ": the kind is taken, nothing pushed";
    }
}

// Each panel shows the colour of its unit's side, whichever side attacks,
// and the target of a heal shows its own.
TEST(EffectPlayer, EachPanelTakesTheColourOfItsUnitsSide)
{
    constexpr int PanelGraphic = 272;
    struct Case {
        const char* what;
        int kind;
        bool playerAttacks;
        int defenderSide;
        // The left panel's expected side; -1 expects it hidden, and the right panel is always
        // shown.
        int leftSide;   // -1: the panel is hidden
        int rightSide;
    };
    const Case cases[] = {
        {"the player attacks from the right", CEffectPlayerMode::KindExchange, true, SLG::SideEnemy, SLG::SideEnemy,
         SLG::SidePlayer},
        {"an enemy attacks a neutral unit from the left", CEffectPlayerMode::KindExchange, false, SLG::SideNeutral,
         SLG::SideEnemy, SLG::SideNeutral},
        {"a heal on an enemy", CEffectPlayerMode::KindHeal, true, SLG::SideEnemy, -1, SLG::SideEnemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectStage stage;
        stage.exchange.attackerIsPlayer = c.playerAttacks ? 1 : 0;
        stage.units[DefenderId]->side = c.defenderSide;
        // When the enemy attacks, the attacker unit is moved to the enemy side so its panel takes
        // that colour.
        if (!c.playerAttacks) stage.units[AttackerId]->side = SLG::SideEnemy;
        // The heal's target is the defender, so the right panel shows the defender's side.
        stage.battle.world->GetVariable(SLG::VarTargetUnit) = DefenderId;
        stage.Strike(Role::Attacker, Role::Defender, OutcomeHit);
        stage.Open(c.kind);
        // Waits at most 300 frames for the right panel to appear.
        ASSERT_TRUE(stage.RunUntil([&] { return stage.player->GetPanel(1).IsVisible(); }));
        GUI::CGuiLibrary& layout = stage.battle.game.Game().GetSystemLayout();
        const int sides[] = {c.leftSide, c.rightSide};
        for (int panel = 0; panel < 2; ++panel) {
            const CEffectSidePanel& shown = stage.player->GetPanel(panel);
            EXPECT_EQ(shown.IsVisible(), sides[panel] >= 0) << Side(panel);
            if (sides[panel] < 0) continue;
            const CSpriteNode* frame = shown.GetFrame();
            ASSERT_NE(frame, nullptr);
            // The frame should show the picture of `PanelGraphic` whose index is the side value.
            EXPECT_TRUE(QLN::Testing::ShowsPicture(*frame, layout, PanelGraphic, static_cast<size_t>(sides[panel])))
                << Side(panel);
        }
    }
}

// Pictures of the effects over the field map, against
// tests/fixtures/battle/golden/effect_*.png; QLN_UPDATE_GOLDEN=1 rewrites
// them. The player's guarded critical hit behind a barrier, from the right
// panel: the marker in flight with the striker's banner, then the badge,
// the damage and the target's banners; a heal of 120 with its number; WEAK
// at its aura's height.
TEST(EffectPlayer, PicturesMatchTheirGoldenImages)
{
    using Node = CBattleMapEffectNode;
    struct Case {
        const char* picture;
        int kind;
        std::function<void(EffectStage&)> setUp;
        std::function<bool(EffectStage&)> shown;
    };
    auto flightUpdates = [](int updates) {
        // True on the Nth frame that ends in the flight step; the count lives in the lambda and
        // grows on each call.
        return [updates, seen = 0](EffectStage& s) mutable {
            return s.ExchangeNode().GetState() == Node::StepFlight && ++seen == updates;
        };
    };
    auto critical = [](EffectStage& s) {
        // The player attacks from the right with a guarded critical of 1450 and marks on both
        // records.
        s.exchange.attackerIsPlayer = 1;
        s.Strike(Role::Attacker, Role::Defender, OutcomeGuarded, 1450);
        s.Record(Role::Attacker).action.critical = true;
        s.Record(Role::Attacker).action.Add(23);
        s.Record(Role::Defender).reaction.Add(40);
    };
    auto useSpirit = [](EffectStage& s) {
        // The spirit sits in slot 0, which `VarListSlot` 0 selects; the acting unit is set to the
        // support attacker below.
        s.units[SupportAttackerId]->status.spiritSlots[0] = CIdValue(Spirit::WEAK, 10);
        s.battle.world->GetVariable(SLG::VarListSlot) = 0;
    };
    const Case cases[] = {
        {"effect_critical_flight", CEffectPlayerMode::KindExchange, critical, flightUpdates(6)},
        {"effect_critical_damage", CEffectPlayerMode::KindExchange, critical,
         [](EffectStage& s) { return s.ExchangeNode().GetState() == Node::StepAfterStrike; }},
        {"effect_heal", CEffectPlayerMode::KindHeal,
         [](EffectStage& s) { s.Record(Role::Attacker).action.damage = -120; },
         [frames = 0](EffectStage&) mutable { return ++frames == 10; }},
        {"effect_spirit", CEffectPlayerMode::KindSpirit, useSpirit,
         [frames = 0](EffectStage&) mutable { return ++frames == 14; }},
    };
    for (const Case& c : cases) {
        EffectStage stage;
        stage.battle.world->GetVariable(SLG::VarActingUnit) = SupportAttackerId;
        stage.battle.world->GetVariable(SLG::VarTargetUnit) = AttackerId;
        c.setUp(stage);
        stage.Open(c.kind);
        // A copy, so each run counts from the lambda's starting value.
        std::function<bool(EffectStage&)> shown = c.shown;
        ASSERT_TRUE(stage.RunUntil([&] { return shown(stage); })) << c.picture;
        // Compares the whole screen with the png named after the case under the fixtures' golden
        // folder.
        QLN::Testing::ExpectMatchesGoldenImage(stage.battle.game.Screen(),
                                               std::string(QLN_FIXTURES "/battle/golden/") + c.picture + ".png");
    }
}

} // namespace
} // namespace QLN::Battle
