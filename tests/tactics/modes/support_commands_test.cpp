// The support commands on the demo's field map with scripted mouse input:
// the spirit list's costs, the spirit target pick and payment, the item
// list and its use, and the heal and supply sequences through the exchange
// stand-ins, with every cancel path.
#include <gtest/gtest.h>

#include <string>

#include "database/ability_effects.h"
#include "database/game_database.h"
#include "database/spirit_registry.h"
#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/support/support_lists.h"
#include "tactics/modes/support/support_sequences.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/exchange_doubles.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// Unit ids and cells shared by the scenarios: the user always takes id 0 on cell 78, and the tests
// that add an ally give it id 1 (AllyId), which ExpectExchange requires as the defender.
constexpr int UserId = 0;
constexpr int AllyId = 1;
constexpr int OtherAllyId = 2;
constexpr int UserCell = 78;
constexpr int FarCell = 10;
// Used both as an item id in the unit's (item id, slot) pairs and as the index into the campaign's
// item stock.
constexpr int CarinBeans = 0;   // the demo's one usable item
// An item id the lists are expected to skip, so it checks that only known usable kinds are
// offered.
constexpr int UnknownItem = 7;

// A point inside the spirit row of the slot, and inside item row `row`.
std::string SpiritRowPoint(int slot)
{
    // Three spirit rows of 90 pixels per line, slots 0-2 on the line at Y+19 and 3-5 at Y+38, with
    // the point 30 in and 7 down; slot 4 gives (X+120, Y+45) and slot 2 gives (X+210, Y+26).
    return std::to_string(CSupportListMode::X + (slot % 3) * 90 + 30) + " " +
           std::to_string(CSupportListMode::Y + (slot < 3 ? 19 : 38) + 7);
}

// Item rows start at Y+17 and are 18 pixels apart, so row 0 is hit at (X+40, Y+24) and row 1 at
// (X+40, Y+42).
std::string ItemRowPoint(int row)
{
    return std::to_string(CSupportListMode::X + 40) + " " + std::to_string(CSupportListMode::Y + 17 + 18 * row + 7);
}

// A click on a button: the pointer arrives, then a press and a release.
std::string ButtonClick(int frame, const std::string& point)
{
    // Uses the script's line format of frame, verb and arguments; a click starting at frame 3
    // moves at 3, presses at 5 and releases at 6, so a later event in the same script must start
    // at frame 7 or later.
    return std::to_string(frame) + " mouse " + point + "\n" + std::to_string(frame + 2) + " press left\n" +
           std::to_string(frame + 3) + " release left\n";
}

std::string CellClick(int frame, int cell)
{
    // Unlike a button, a map cell takes a single tap two frames after the pointer moves onto it.
    return std::to_string(frame) + " mouse " + FieldBattle::CellPointText(cell) + "\n" + std::to_string(frame + 2) +
           " tap left\n";
}

// A right tap is the cancel input in every cancel test here.
std::string RightClick(int frame) { return std::to_string(frame) + " tap right\n"; }

// What the exchange held when the effect player was asked for the effect.
struct ExchangeSnapshot {
    // All ids and the kind start at -1, so a test can tell that the effect player was never
    // reached, as the cancel cases check with effectKind == -1.
    int effectKind = -1;
    int attackerId = -1;
    const CWeaponAction* weapon = nullptr;
    int damage = 0;
    int defenderId = -1;
    int outcome = 0;
};

// Stands in for the effect player: takes the kind its caller pushed and
// returns at its next update.
class CEffectRecorder : public CCompositeNode {
public:
    explicit CEffectRecorder(ExchangeSnapshot& snapshot) : snapshot_(snapshot) {}
    void Update(CSceneContext& context) override
    {
        // The caller pushes the effect kind before entering this mode, so it is read from the top
        // of the value stack.
        snapshot_.effectKind = context.TopValue();
        const CBattleExchange& exchange = *context.exchange;
        const CBattleRecord& attacker = exchange.records[CBattleExchange::Attacker];
        const CBattleRecord& defender = exchange.records[CBattleExchange::Defender];
        // A record with no unit is stored as -1 rather than dereferenced.
        snapshot_.attackerId = attacker.unit ? attacker.unit->id : -1;
        snapshot_.weapon = attacker.action.weapon.get();
        snapshot_.damage = attacker.action.damage;
        snapshot_.defenderId = defender.unit ? defender.unit->id : -1;
        snapshot_.outcome = defender.reaction.outcome;
        // The kind is popped as the real player would consume it, so after the command returns
        // TakeResult finds only the command's own result on the stack.
        context.PopValue();
        // Returns on its first update, so a whole support command can finish within the small
        // frame caps the tests use.
        GetManager()->Return();
    }

private:
    ExchangeSnapshot& snapshot_;
};

struct SupportScenario {
    // The member order matters: exchange, doubles and snapshot are declared before battle, so they
    // exist when the constructor hands them to the world, the stage and the recorder.
    explicit SupportScenario(const std::string& script, const char* user = "PLAYER_LIMERA") : battle(script)
    {
        // The world and the scenario share one exchange object, which the recorder later reads
        // through the context.
        battle.world->exchange = exchange;
        Testing::AddExchangeDoubles(*battle.stage, *battle.world, doubles);
        // Registering the recorder under ModeEffectPlayer means every effect a command plays lands
        // in snapshot instead of being drawn.
        battle.stage->AddMode(ModeEffectPlayer, std::make_unique<CEffectRecorder>(snapshot), *battle.world);
        // The user is added after the doubles and the recorder, and it becomes the acting unit
        // that every command reads from VarActingUnit.
        this->user = &AddUnit(UserId, user, SidePlayer, UserCell);
        battle.world->GetVariable(VarActingUnit) = UserId;
    }

    CUnit& AddUnit(int id, const char* character, int side, int cell)
    {
        // Player-side units get the player AI and others the normal AI, so an added enemy does not
        // act on the player's turn.
        CUnit& unit = battle.AddUnit(id, character, side, cell, side == SidePlayer ? AIPlayer : AINormal);
        // Scans the unit's weapon objects and stores the object id of its cure and refill weapons,
        // which the heal and supply modes read from these two fields; if there are several of one
        // kind, the last one found is kept.
        for (int object : unit.status.weaponIds) {
            const int kind = battle.world->GetWeapon(object)->weapon.kind;
            if (kind == WeaponKind::CURE) unit.status.healWeaponId = object;
            if (kind == WeaponKind::REFILL) unit.status.supplyWeaponId = object;
        }
        return unit;
    }

    // An empty cell that the weapon object of the user reaches.
    int CellInReach(int weaponObject)
    {
        // Reuses the attack-range spread to find a target cell: the user's range is marked from
        // UserCell, and the last highlighted cell with attackRange at least 1 and no figure on it
        // is kept. The result is -1 when no such cell exists, which the callers assert against.
        CAttackRangeMode range;
        range.Prepare(*battle.world, SidePlayer);
        range.SetOrigin(UserCell);
        range.Configure(*user, *battle.world->GetWeapon(weaponObject));
        range.Spread(UserCell, 0, 0);
        int found = -1;
        for (int cell : battle.world->GetHighlightSet()) {
            if (battle.world->GetCell(cell)->GetMarker()->attackRange >= 1 && battle.FigureOn(cell) < 0) found = cell;
        }
        // Clearing the marks leaves the probe's world as it was; the tests build a fresh scenario
        // afterwards anyway, because the script holding the cell click must be known at
        // construction.
        battle.world->ClearAttackRange();
        return found;
    }

    void Open(int mode)
    {
        // The caller driver opens the mode under test and records how it was resumed; caller keeps
        // a raw pointer because battle takes ownership.
        auto driver = std::make_unique<CCallerMode>(mode);
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    bool RunUntilReturned(int cap = 40)
    {
        // Stops as soon as the caller has been resumed, or gives up after cap frames and returns
        // false, which the tests turn into a failed ASSERT.
        return battle.RunUntil([&] { return !caller->resumedBy.empty(); }, cap);
    }
    void RunFrames(int count)
    {
        // Runs exactly count frames with no stop condition, for checks made while a mode is still
        // open.
        for (int frame = 0; frame < count; ++frame) battle.game.RunFrame(*battle.world, battle.root);
    }
    int Current() const { return battle.modeStack->GetCurrentType(); }
    // The exchange as the effect was asked for: the user and its weapon
    // object striking the ally with the damage.
    void ExpectExchange(int effectKind, int weaponObject, int damage) const
    {
        // A heal passes its healed amount as negative damage and a supply passes 0, so the damage
        // check covers both.
        EXPECT_EQ(snapshot.effectKind, effectKind);
        EXPECT_EQ(snapshot.attackerId, UserId);
        EXPECT_NE(snapshot.weapon, nullptr);
        EXPECT_EQ(snapshot.weapon, battle.world->GetWeapon(weaponObject));
        EXPECT_EQ(snapshot.defenderId, AllyId);
        EXPECT_EQ(snapshot.outcome, OutcomeHit);
        EXPECT_EQ(snapshot.damage, damage);
    }
    // The one value the command left, taken off the stack.
    int TakeResult()
    {
        // EXPECT rather than ASSERT, so the top value is still read and popped when extra values
        // were left behind.
        EXPECT_EQ(battle.world->CountValues(), 1) << "the command leaves exactly its result";
        const int result = battle.world->TopValue();
        battle.world->PopValue();
        return result;
    }

    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    Testing::ExchangeScript doubles;
    ExchangeSnapshot snapshot;
    FieldBattle battle;
    CUnit* user = nullptr;
    CCallerMode* caller = nullptr;
};

void GiveSpirit(CUnit& unit, int slot, int spiritId, int cost)
{
    // A slot stores the spirit id with its uncharged cost as the value; the ally test later
    // compares the SP paid against this value.
    unit.status.spiritSlots[static_cast<std::size_t>(slot)] = CIdValue(spiritId, cost);
}

// Sets, rather than adds to, the HP the unit has lost; the unit's missing HP is exactly damage
// afterwards.
void Hurt(CUnit& unit, int damage) { unit.status.consumption.hp = damage; }

TEST(SupportCommands, TheSpiritListShowsTheChargedCostInTheFaceTheUnitCanPay)
{
    struct Case {
        const char* what;
        bool concentrated;
        int cost;
        int spLeft;
        int shownCost;
        int face;
    };
    // Shown cost 13 * 4/5 = 10.4 truncates to 10 with CONCENT; the face turns to a warning only
    // when the SP left is below the shown cost, so 10 left is enough and 9 is not.
    const Case cases[] = {
        {"with CONCENT 13 shows 10 (4/5, toward zero)", true, 13, 40, 10, CSpiritButton::CostNormal},
        {"with CONCENT exactly 10 left pays the shown 10", true, 13, 10, 10, CSpiritButton::CostNormal},
        {"with CONCENT 9 left cannot pay 10", true, 13, 9, 10, CSpiritButton::CostWarning},
        {"without CONCENT the full cost", false, 13, 13, 13, CSpiritButton::CostNormal},
        {"without CONCENT 12 left cannot pay 13", false, 13, 12, 13, CSpiritButton::CostWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SupportScenario scenario("");
        CUnit& user = *scenario.user;
        // Empties every slot first so row 0 tests the empty-slot face and row 1 holds the only
        // command.
        user.status.spiritSlots.fill(CIdValue(-1, 0));
        GiveSpirit(user, 1, Spirit::HIT, c.cost);
        if (c.concentrated) user.status.SetTalentLevel(Ability::CONCENT, 1);
        // boost.sp holds the SP already used, so SP left is fund.sp minus boost.sp; with spLeft 40
        // the used amount is fund.sp - 40.
        user.status.boost.sp = user.status.fund.sp - c.spLeft;
        scenario.Open(ModeSpiritList);
        scenario.RunFrames(1);
        ASSERT_EQ(scenario.Current(), ModeSpiritList);
        auto& list = dynamic_cast<CSpiritListMode&>(*scenario.battle.modeStack->GetCurrentScene());
        CSpiritButton& row = list.GetRow(1);
        EXPECT_TRUE(row.IsActive());
        EXPECT_TRUE(row.GetCost().IsVisible());
        EXPECT_EQ(row.GetCost().GetValue(), c.shownCost);
        EXPECT_EQ(row.GetCost().GetState(), c.face);
        // An active row's label sits at y 0 beside its cost, and an empty row's label at y 5 with
        // no cost shown.
        EXPECT_EQ(row.GetLabel().GetY(), 0);
        EXPECT_EQ(list.GetSpPanel().GetValueSwitch().GetValue(), c.spLeft);
        EXPECT_EQ(list.GetSpPanel().GetMaximum().GetValue(), user.status.fund.sp);
        CSpiritButton& empty = list.GetRow(0);
        EXPECT_FALSE(empty.IsActive()) << "an empty slot is no choice";
        EXPECT_FALSE(empty.GetCost().IsVisible());
        EXPECT_EQ(empty.GetLabel().GetY(), 5);
    }
}

// The SP numbers are named by the SP icon, on their line and clear of the
// widest value (three digits) the unit's SP can show.
TEST(SupportCommands, TheSpiritListNamesItsSpNumbers)
{
    SupportScenario scenario("");
    // Leaves exactly 999 SP, the widest three-digit value, so the spacing is checked in the worst
    // case.
    scenario.user->status.boost.sp = scenario.user->status.fund.sp - 999;
    scenario.Open(ModeSpiritList);
    scenario.RunFrames(1);
    ASSERT_EQ(scenario.Current(), ModeSpiritList);
    auto& list = dynamic_cast<CSpiritListMode&>(*scenario.battle.modeStack->GetCurrentScene());
    auto* icon = dynamic_cast<CSpriteNode*>(list.FindChild(CSpiritListMode::SpLabelKey));
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->IsVisible());
    const Draw::CSprite& picture = icon->GetSprite();
    ASSERT_TRUE(picture.plane) << "the SP icon has a picture";
    CNumberNode* value = list.GetSpPanel().GetValueSwitch().GetCurrentChild();
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->GetValue(), 999);
    int valueWidth = 0;
    int valueHeight = 0;
    value->GetSize(valueWidth, valueHeight);
    // Position arithmetic treats a number's X and Y as its right and bottom edges, since width and
    // height are subtracted to find its left and top; the icon's left is its X minus the sprite
    // offset.
    const int iconRight = icon->GetX() - picture.offsetX + picture.GetWidth();
    EXPECT_LT(iconRight, value->GetX() - valueWidth) << "the icon ends before the value starts";
    const int iconTop = icon->GetY() - picture.offsetY;
    EXPECT_LT(iconTop, value->GetY());
    // The icon's top must be above the value's bottom and its bottom below the value's top, so the
    // two overlap vertically.
    EXPECT_GT(iconTop + picture.GetHeight(), value->GetY() - valueHeight) << "the icon stands on the value's line";
}

// The slash between the SP value and its maximum keeps a pixel or more from
// each, with three digits on both sides.
TEST(SupportCommands, TheSpiritListsSlashStandsApartFromItsNumbers)
{
    SupportScenario scenario("");
    scenario.Open(ModeSpiritList);
    scenario.RunFrames(1);
    ASSERT_EQ(scenario.Current(), ModeSpiritList);
    CValueMaxPanel& sp = dynamic_cast<CSpiritListMode&>(*scenario.battle.modeStack->GetCurrentScene()).GetSpPanel();
    // Both sides are forced to 999 after the first frame so that the widest numbers sit on both
    // sides of the slash.
    sp.GetMaximum().SetValue(999);
    sp.SetValue(999);
    CNumberNode* value = sp.GetValueSwitch().GetCurrentChild();
    ASSERT_NE(value, nullptr);
    int width = 0;
    int height = 0;
    sp.GetMaximum().GetSize(width, height);
    const int maximumLeft = sp.GetMaximum().GetX() - width;
    const Draw::CSprite& slash = sp.GetSeparator().GetSprite();
    ASSERT_TRUE(slash.plane) << "the slash has a picture";
    const int slashLeft = sp.GetSeparator().GetX() - slash.offsetX;
    // The value's X is its right edge, so it must stay left of the slash's left edge.
    EXPECT_LT(value->GetX(), slashLeft) << "the value ends before the slash";
    EXPECT_LT(slashLeft + slash.GetWidth(), maximumLeft) << "the slash ends before the maximum";
}

TEST(SupportCommands, AClickOnACommandTheUnitCannotPayForKeepsTheListOpen)
{
    SupportScenario scenario(ButtonClick(3, SpiritRowPoint(0)));
    GiveSpirit(*scenario.user, 0, Spirit::HIT, 15);
    // Cost 15 with 14 left: one short, so the click must be refused.
    scenario.user->status.boost.sp = scenario.user->status.fund.sp - 14;
    scenario.Open(ModeSpirit);
    // Twelve frames cover the click at frames 3 to 6 with time to spare for any mode change.
    scenario.RunFrames(12);
    EXPECT_EQ(scenario.Current(), ModeSpiritList);
    EXPECT_EQ(scenario.battle.world->CountValues(), 0);
    EXPECT_EQ(scenario.user->status.boost.sp, scenario.user->status.fund.sp - 14) << "nothing paid";
}

TEST(SupportCommands, ASelfCommandAppliesToTheUserWithoutAPickAndEndsWithZero)
{
    // The click on slot 2 at (X+210, Y+26) picks HIT, which applies to the user, so no target pick
    // follows.
    SupportScenario scenario(ButtonClick(3, SpiritRowPoint(2)), "PLAYER_VESTOR");
    GiveSpirit(*scenario.user, 2, Spirit::HIT, 15);
    scenario.user->status.boost.sp = 0;
    scenario.Open(ModeSpirit);
    ASSERT_TRUE(scenario.RunUntilReturned());
    EXPECT_EQ(scenario.TakeResult(), 0);
    EXPECT_TRUE(scenario.user->status.spiritFlags.flags[6]) << "HIT's flag on the user";
    // With 0 used before, the full cost of 15 is now recorded as used.
    EXPECT_EQ(scenario.user->status.boost.sp, 15);
    EXPECT_EQ(scenario.snapshot.effectKind, EffectSpirit);
    // The map's move range and cursor flags are expected to be off after a command that needs no
    // pick.
    EXPECT_FALSE(Map::ShowMoveRange);
    EXPECT_FALSE(Map::MapCursorEnabled);
}

TEST(SupportCommands, TheUserPaysTheChargedCostWithinItsBaseSp)
{
    // Used SP is clamped into 0..BaseSp: 55 + 15 = 70 stops at 60, and -7 + 0 = -7 is raised to 0.
    constexpr int BaseSp = 60;
    struct Case {
        const char* what;
        bool concentrated;
        int cost;
        int usedBefore;
        int usedAfter;
    };
    const Case cases[] = {
        {"the full cost", false, 15, 0, 15},
        {"4/5 with CONCENT", true, 13, 0, 10},
        {"more than is left stops at the base SP", false, 15, 55, BaseSp},
        {"used SP below 0 comes back to 0", false, 0, -7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SupportScenario scenario("", "PLAYER_VESTOR");
        CUnit& user = *scenario.user;
        user.status.fund.sp = BaseSp;
        user.status.boost.sp = c.usedBefore;
        GiveSpirit(user, 4, Spirit::HIT, c.cost);
        if (c.concentrated) user.status.SetTalentLevel(Ability::CONCENT, 1);
        // Entering ModeSpiritApply directly with the slot and target variables set skips the list
        // and the pick; three frames are enough because no input is needed.
        scenario.battle.world->GetVariable(VarListSlot) = 4;
        scenario.battle.world->GetVariable(VarTargetUnit) = UserId;
        scenario.Open(ModeSpiritApply);
        ASSERT_TRUE(scenario.RunUntilReturned(3));
        EXPECT_EQ(user.status.boost.sp, c.usedAfter);
        EXPECT_TRUE(user.status.spiritFlags.flags[6]);
        EXPECT_EQ(scenario.battle.world->CountValues(), 0) << "the apply step leaves nothing";
    }
}

TEST(SupportCommands, ASlotThatNamesNoCommandIsNeitherPaidNorApplied)
{
    // -1 and 6 check the bounds of the slot index, and 3 is an in-range slot emptied by the fill.
    for (int slot : {-1, 6, 3}) {
        SCOPED_TRACE(slot);
        SupportScenario scenario("", "PLAYER_VESTOR");
        CUnit& user = *scenario.user;
        user.status.spiritSlots.fill(CIdValue(-1, 0));
        user.status.boost.sp = 0;
        scenario.battle.world->GetVariable(VarListSlot) = slot;
        scenario.battle.world->GetVariable(VarTargetUnit) = UserId;
        scenario.Open(ModeSpiritApply);
        ASSERT_TRUE(scenario.RunUntilReturned(3));
        EXPECT_EQ(user.status.boost.sp, 0);
        EXPECT_EQ(scenario.battle.world->CountValues(), 0);
    }
}

TEST(SupportCommands, CancelsLeaveTheMenuItsAnswer)
{
    // The spirit list's cancel leaves -1 (the menu opens again), the item
    // list's leaves 0 (the menu closes), the heal target's -1.
    struct Case {
        const char* what;
        int mode;
        int result;
    };
    const Case cases[] = {
        {"spirit list", ModeSpirit, -1},
        {"item list", ModeItem, 0},
        {"heal target", ModeHeal, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The right tap at frame 4 comes after the mode has opened, and it is the only input.
        SupportScenario scenario(RightClick(4));
        scenario.Open(c.mode);
        ASSERT_TRUE(scenario.RunUntilReturned());
        EXPECT_EQ(scenario.TakeResult(), c.result);
        EXPECT_EQ(scenario.snapshot.effectKind, -1) << "no effect played";
        EXPECT_TRUE(scenario.battle.world->GetHighlightSet().empty());
        // Cancelling must not spend the unit's action.
        EXPECT_NE(scenario.user->position.state, UnitDone);
    }
}

TEST(SupportCommands, AnAllyCommandOffersOnlyAlliesItCanBeUsedOnAndIgnoresOtherCells)
{
    SupportScenario probe("");
    // A separate probe scenario finds a cell in heal reach before the real script, which has to
    // name that cell, is built.
    const int hurtCell = probe.CellInReach(probe.user->status.healWeaponId);
    ASSERT_GE(hurtCell, 0);
    // TRUST in LIMERA's first slot; the hurt ally is offered, the whole one
    // and the enemy are not.
    SupportScenario scenario(ButtonClick(3, SpiritRowPoint(0)) + CellClick(10, FarCell + 1) + CellClick(16, hurtCell));
    CUnit& hurt = scenario.AddUnit(AllyId, "PLAYER_VESTOR", SidePlayer, hurtCell);
    scenario.AddUnit(OtherAllyId, "ALLY_OSKEL", SidePlayer, FarCell + 1);
    // The enemy on FarCell must not be offered either; the highlight check below shows that only
    // hurtCell is.
    scenario.AddUnit(3, "ENEMY_SOLDIER", SideEnemy, FarCell);
    // Half the ally's HP is lost before TRUST is used.
    Hurt(hurt, hurt.status.battle.hp / 2);
    ASSERT_EQ(scenario.user->status.spiritSlots[0].id, Spirit::TRUST);
    scenario.user->status.boost.sp = 0;
    scenario.Open(ModeSpirit);

    // Up to frame 14: the row was clicked and the whole ally's cell too.
    scenario.RunFrames(14);
    EXPECT_EQ(scenario.Current(), ModeSpiritTarget) << "the click on a cell not offered is ignored";
    // Only the hurt ally is highlighted and marked with moveRange 1; the unhurt ally and the enemy
    // are left out.
    EXPECT_EQ(scenario.battle.world->GetHighlightSet(), std::set<int>{hurtCell});
    EXPECT_EQ(scenario.battle.world->GetCell(hurtCell)->GetMarker()->moveRange, 1);
    EXPECT_TRUE(Map::ShowMoveRange);
    EXPECT_TRUE(Map::MapCursorEnabled);

    ASSERT_TRUE(scenario.RunUntilReturned());
    EXPECT_EQ(scenario.TakeResult(), 0);
    // The expected result is three-tenths of battle HP restored from the half lost; with 1000
    // battle HP, 500 lost becomes 500 - 300 = 200.
    EXPECT_EQ(hurt.status.consumption.hp, hurt.status.battle.hp / 2 - hurt.status.battle.hp * 3 / 10);
    EXPECT_EQ(scenario.user->status.boost.sp, scenario.user->status.spiritSlots[0].value);
    EXPECT_TRUE(scenario.battle.world->GetHighlightSet().empty());
    // After the command the pick's move-range mark is reset to -1.
    EXPECT_EQ(scenario.battle.world->GetCell(hurtCell)->GetMarker()->moveRange, -1);
    EXPECT_FALSE(Map::ShowMoveRange);
    EXPECT_FALSE(Map::MapCursorEnabled);
}

TEST(SupportCommands, CancellingTheSpiritTargetGoesBackToTheList)
{
    SupportScenario scenario(ButtonClick(3, SpiritRowPoint(0)) + RightClick(12));
    CUnit& hurt = scenario.AddUnit(AllyId, "PLAYER_VESTOR", SidePlayer, FarCell);
    Hurt(hurt, 100);
    scenario.Open(ModeSpirit);
    // First waits for the target pick to open and then for the right tap at frame 12 to bring the
    // list back; each wait has its own 10-frame cap.
    ASSERT_TRUE(scenario.battle.RunUntil([&] { return scenario.Current() == ModeSpiritTarget; }, 10));
    ASSERT_TRUE(scenario.battle.RunUntil([&] { return scenario.Current() == ModeSpiritList; }, 10));
    EXPECT_EQ(scenario.battle.world->CountValues(), 0);
    EXPECT_TRUE(scenario.battle.world->GetHighlightSet().empty());
    // Neither the ally's HP nor the user's used SP may change on this path.
    EXPECT_EQ(hurt.status.consumption.hp, 100);
    EXPECT_EQ(scenario.user->status.boost.sp, 0);
}

TEST(SupportCommands, TheItemListShowsTheUsableHeldItemsInSlotOrderUpToFourRows)
{
    struct Case {
        const char* what;
        // The second member of each pair is the slot; itemCount bounds which slots count as held,
        // so slot 3 with a count of 3 is not listed.
        std::vector<CIdValue> items;   // (item id, slot)
        int itemCount;
        std::vector<int> shownSlots;
    };
    const Case cases[] = {
        {"slot order, unknown kinds skipped", {{CarinBeans, 2}, {UnknownItem, 0}, {CarinBeans, 1}}, 3, {1, 2}},
        {"only items of another kind", {{UnknownItem, 0}, {UnknownItem, 1}}, 2, {}},
        {"slots past the item count", {{CarinBeans, 3}}, 3, {}},
        {"five usable items", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 5, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SupportScenario scenario("");
        scenario.user->status.items = c.items;
        scenario.user->status.itemCount = c.itemCount;
        scenario.Open(ModeItemList);
        scenario.RunFrames(1);
        ASSERT_EQ(scenario.Current(), ModeItemList);
        auto& list = dynamic_cast<CItemListMode&>(*scenario.battle.modeStack->GetCurrentScene());
        std::vector<int> shown;
        for (int row = 0; row < CItemListMode::RowCount; ++row) {
            if (list.GetRow(row).IsVisible()) shown.push_back(list.GetRow(row).GetSlot());
            // Every row is active exactly when it is visible, so a hidden row can never be picked.
            EXPECT_EQ(list.GetRow(row).IsVisible(), list.GetRow(row).IsActive());
        }
        EXPECT_EQ(shown, c.shownSlots);
    }
}

TEST(SupportCommands, AnItemIsTakenFromTheUnitAndTheStockAndActsOnTheUser)
{
    // Row 0 holds slot 1's CarinBeans, because the unknown item in slot 0 is not listed.
    SupportScenario scenario(ButtonClick(3, ItemRowPoint(0)));
    CUnit& user = *scenario.user;
    user.status.items = {{UnknownItem, 0}, {CarinBeans, 1}};
    user.status.itemCount = 2;
    Hurt(user, 300);
    CCampaign& campaign = scenario.battle.game.Database().campaign;
    // The campaign's stock is set to 2 so the test can check it drops to 1 when the item is used.
    campaign.itemCounts[CarinBeans] = 2;
    scenario.Open(ModeItem);
    ASSERT_TRUE(scenario.RunUntilReturned());
    EXPECT_EQ(scenario.TakeResult(), 0);
    // Only the used entry is removed; the unknown item and its slot stay.
    EXPECT_EQ(user.status.items, (std::vector<CIdValue>{{UnknownItem, 0}}));
    EXPECT_EQ(campaign.itemCounts[CarinBeans], 1);
    // The 300 HP lost are fully restored.
    EXPECT_EQ(user.status.consumption.hp, 0);
    EXPECT_EQ(scenario.snapshot.effectKind, EffectItem);
}

TEST(SupportCommands, AnItemSlotWithoutAnEntryUsesNothing)
{
    SupportScenario scenario("");
    CUnit& user = *scenario.user;
    // The one entry is in slot 1 while VarListSlot asks for slot 0, so the apply step finds no
    // item to use.
    user.status.items = {{CarinBeans, 1}};
    Hurt(user, 300);
    CCampaign& campaign = scenario.battle.game.Database().campaign;
    campaign.itemCounts[CarinBeans] = 2;
    scenario.battle.world->GetVariable(VarListSlot) = 0;
    scenario.Open(ModeItemApply);
    ASSERT_TRUE(scenario.RunUntilReturned(3));
    EXPECT_EQ(user.status.items.size(), 1u);
    EXPECT_EQ(campaign.itemCounts[CarinBeans], 2);
    EXPECT_EQ(user.status.consumption.hp, 300);
}

TEST(SupportCommands, AHealFillsTheExchangeHealsAtMostWhatTheTargetLacksAndEndsTheAction)
{
    struct Case {
        const char* what;
        int healerLevel;
        int missing;
        int healed;
    };
    // The amount healed is capped at what the target lacks: 120 short gives 120 where the heal
    // would reach 680, and an unhurt target gets 0.
    const Case cases[] = {
        {"120 short, level 3: 120, not 680", 3, 120, 120},
        {"2000 short, level 3: 680", 3, 2000, 680},
        {"not hurt: 0", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SupportScenario probe("");
        const int cell = probe.CellInReach(probe.user->status.healWeaponId);
        ASSERT_GE(cell, 0);
        SupportScenario scenario(CellClick(4, cell));
        CUnit& target = scenario.AddUnit(AllyId, "PLAYER_VESTOR", SidePlayer, cell);
        Hurt(target, c.missing);
        // The healer's level is set per case after the scenario is built, before the mode opens.
        scenario.user->status.level = c.healerLevel;
        scenario.Open(ModeHeal);
        ASSERT_TRUE(scenario.RunUntilReturned());
        scenario.ExpectExchange(EffectHeal, scenario.user->status.healWeaponId, -c.healed);
        EXPECT_EQ(target.status.consumption.hp, c.missing - c.healed);
        EXPECT_EQ(scenario.TakeResult(), 2);
        EXPECT_EQ(scenario.user->position.state, UnitDone);
        EXPECT_EQ(scenario.doubles.endActions, 1);
        EXPECT_TRUE(scenario.battle.world->GetHighlightSet().empty()) << "the range is cleared";
        EXPECT_FALSE(Map::ShowAttackRange);
    }
}

TEST(SupportCommands, ASupplyRefillsEnAndAmmunitionForTenMorale)
{
    // ALLY_OSKEL is the user here, since the test needs a unit with a refill weapon for
    // supplyWeaponId.
    SupportScenario probe("", "ALLY_OSKEL");
    const int cell = probe.CellInReach(probe.user->status.supplyWeaponId);
    ASSERT_GE(cell, 0);
    SupportScenario scenario(CellClick(4, cell), "ALLY_OSKEL");
    CUnit& target = scenario.AddUnit(AllyId, "PLAYER_VESTOR", SidePlayer, cell);
    target.status.consumption.en = 20;
    CWeaponAction& weapon = *scenario.battle.world->GetWeapon(target.status.weaponIds.front());
    // Capacity 5 with 1 left, so the refill has to bring it up to 5.
    weapon.weapon.ammunition = 5;
    weapon.ammunitionLeft = 1;
    const int morale = target.status.morale;
    scenario.Open(ModeSupply);
    ASSERT_TRUE(scenario.RunUntilReturned());
    scenario.ExpectExchange(EffectSupply, scenario.user->status.supplyWeaponId, 0);
    EXPECT_EQ(target.status.GetEn(), target.status.battle.en);
    EXPECT_EQ(weapon.ammunitionLeft, 5);
    // The supply costs the target 10 morale.
    EXPECT_EQ(target.status.morale, morale - 10);
    EXPECT_EQ(scenario.TakeResult(), 2);
    EXPECT_EQ(scenario.user->position.state, UnitDone);
    EXPECT_TRUE(scenario.battle.world->GetHighlightSet().empty());
}

} // namespace
} // namespace QLN::SLG
