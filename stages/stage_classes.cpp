// The descriptions of the stage types: their texts, end-of-turn rules, the
// event rules that tell each stage's story and the states that replace
// stage functions (the duels, the trap, the boss sequences).
#include "stages/stage_classes.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "stages/boss_sequences.h"
#include "stages/stage_duel.h"
#include "stages/trap_event.h"
#include "tactics/modes/mode_id.h"

namespace QLN::SLG {
namespace {

// The victory and defeat texts of most stages.
constexpr const char* EnemyWipedOut = "・敵の全滅";
// Shared texts used in the second place of most stages' objective texts. AnyAllyDown serves the
// stages whose turn-end rule ends on any ally falling.
constexpr const char* PlayerWipedOut = "・味方の全滅";
constexpr const char* AnyAllyDown = "・味方の誰かの戦闘不能";

// The default states, with the rule events of the tables in their ids' places.
StageDescription Describe(int highestFlag, ObjectiveTexts texts, TurnEndDescription turnEnd,
                          std::initializer_list<std::pair<int, const StageRuleTable*>> rules = {})
{
    // Every caller passes function-local static tables, so the tables outlive the description that
    // is built from them.
    StageDescription description;
    description.highestFlag = highestFlag;
    description.texts = texts;
    description.turnEnd = turnEnd;
    // Starts from the default states; each listed mode id then gets a rule event built from its
    // table.
    description.states = DefaultStageStates();
    for (const auto& [id, table] : rules) SetRuleEvent(description.states, id, *table);
    return description;
}

// A withdrawal rule: the boss leaves once an exchange leaves it at or below
// the threshold.
StageRule Withdrawal(std::vector<ConditionTerm> terms, int flag, const char* unitName, const char* eventName)
{
    // Fields in order: the terms that must all hold, the once-only flag, the unit that leaves and
    // the event to call.
    return {std::move(terms), flag, unitName, eventName};
}

StageRule Event(std::vector<ConditionTerm> terms, int flag, const char* eventName)
{
    // Differs from Withdrawal only by its empty unit name.
    return {std::move(terms), flag, {}, eventName};
}

template <typename State>
NamedState Named(const char* name)
{
    // Each call of the factory makes a fresh state.
    return {name, [] { return std::make_unique<State>(); }};
}

template <typename Duel>
NamedState NamedDuel(const DuelRow& row)
{
    // The row is captured by reference, so it must outlive the factory. Every row passed here is a
    // named object, not a temporary.
    return {row.name, [&row] { return std::make_unique<Duel>(row); }};
}

template <typename Stage>
void Register(int type)
{
    // Maps the stage type id to a factory that makes a fresh stage object on each call.
    RegisterStageClass(type, [] { return std::make_unique<Stage>(); });
}

} // namespace

const StageDescription& CStageC01::Description()
{
    // No rule tables, so the default states stand. The highest flag is 0 because no rule uses a
    // flag.
    static const StageDescription description = Describe(
        0, {EnemyWipedOut, PlayerWipedOut, "・4ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 4});
    return description;
}

const StageDescription& CStageT02::Description()
{
    // MOLDRAN withdraws after an exchange he fought in that leaves his HP at 80 or less. Flag 1
    // keeps this from happening twice. The empty second list means the table is not tried again
    // after its event.
    static const StageRuleTable afterBattle{
        {Withdrawal({TermNamedUnitInBattle("MOLDRAN"), TermUnitHpAtMost("MOLDRAN", 80)},
                    1, "MOLDRAN", "MOLDRAN_TETTAI")}, {}};
    static const StageDescription description = [] {
        StageDescription made =
            Describe(1, {EnemyWipedOut, PlayerWipedOut, "・8ターン以内の勝利条件の達成"},
                     {TurnEndRule::Standard, 8},
                     {{ModeAfterBattle, &afterBattle}});
        // The duels are states reached by the row's name. Each is built from its own row.
        made.namedStates = {NamedDuel<CStageDuel>(OskelVsMoldran), NamedDuel<CStageDuel>(OskelWithVestorVsMoldran)};
        return made;
    }();
    return description;
}

const StageDescription& CStageT03::Description()
{
    // FIRST_ATTACK plays once, on the player side's phase of turn 3.
    static const StageRuleTable phaseChange{{Event({TermTurnOfSide(3, SidePlayer)}, 1, "FIRST_ATTACK")}, {}};
    static const StageRuleTable beforeBattle{
        {Event({TermNamedUnitsInBattle("ISOLD", "WOLLIS")}, 2, "ISOLD_VS_WOLLIS")}, {}};
    // Not asking whether WOLLIS fought: a threshold already passed counts after any exchange.
    static const StageRuleTable afterBattle{
        {Withdrawal({TermUnitHpAtMost("WOLLIS", 70)}, 3, "WOLLIS", "WOLLIS_TETTAI")}, {}};
    // The highest flag is 3, the largest flag used by the three tables.
    static const StageDescription description =
        Describe(3, {EnemyWipedOut, PlayerWipedOut, "・5ターン以内の勝利条件の達成"},
                 {TurnEndRule::Standard, 5},
                 {{ModePhaseChange, &phaseChange},
                  {ModeBeforeBattle, &beforeBattle},
                  {ModeAfterBattle, &afterBattle}});
    return description;
}

const StageDescription& CStageT04::Description()
{
    // Flag 2 is shared: QUENNA leaves and MERRIT enters once, at turn 3's
    // enemy phase or after QUENNA falls to 70 %, whichever comes first.
    static const StageRuleTable phaseChange{
        {Event({TermTurnOfSide(3, SidePlayer)}, 1, "OSKEL_INTRO"),
         Withdrawal({TermTurnOfSide(3, SideEnemy)}, 2, "QUENNA", "MERRIT_INTRO")}, {}};
    // Flag 4 is this stage's highest, so Describe is given 4.
    static const StageRuleTable beforeBattle{
        {Event({TermNamedUnitsInBattle("OSKEL", "QUENNA")}, 4, "OSKEL_VS_QUENNA")}, {}};
    static const StageRuleTable afterBattle{
        {Withdrawal({TermUnitHpAtMost("QUENNA", 70)}, 2, "QUENNA", "MERRIT_INTRO"),
         Withdrawal({TermUnitHpAtMost("MERRIT", 50)}, 3, "MERRIT", "MERRIT_TETTAI")}, {}};
    static const StageDescription description =
        Describe(4, {EnemyWipedOut, PlayerWipedOut, "・10ターン以内の勝利条件の達成"},
                 {TurnEndRule::Standard, 10},
                 {{ModePhaseChange, &phaseChange},
                  {ModeBeforeBattle, &beforeBattle},
                  {ModeAfterBattle, &afterBattle}});
    return description;
}

const StageDescription& CStage05::Description()
{
    // For 05 the highest flag, 4, counts the flags of its own states. The rules use 1 and 4, and
    // CQuennaDefeatSequence uses 2 and 3.
    static const StageRuleTable phaseChange{{Event({TermTurnOfSide(2, SidePlayer)}, 1, "ZEBREK")}, {}};
    static const StageRuleTable beforeBattle{
        {Event({TermNamedUnitsInBattle("JORUNE", "QUENNA")}, 4, "JORUNE_VS_QUENNA")}, {}};
    static const StageDescription description = [] {
        StageDescription made =
            Describe(4, {"・ゆらのの撃破", AnyAllyDown, "・ゆらの撃破前にすべての敵を倒す"},
                     {TurnEndRule::Boss, 0, "QUENNA"},
                     {{ModePhaseChange, &phaseChange},
                      {ModeBeforeBattle, &beforeBattle}});
        // No rule table is given for ModeAfterBattle. SetOwnState replaces that default state with
        // the QUENNA sequence instead.
        SetOwnState(made.states, ModeAfterBattle, [] { return std::make_unique<CQuennaDefeatSequence>(); });
        return made;
    }();
    return description;
}

const StageDescription& CStageH02::Description()
{
    static const StageRuleTable phaseChange{{Event({TermTurnOfSide(2, SidePlayer)}, 1, "LIMERA_INTRO")}, {}};
    // DUSKEN withdraws after an exchange he fought in that leaves his HP at 70 or less, once,
    // through flag 2.
    static const StageRuleTable afterBattle{
        {Withdrawal({TermNamedUnitInBattle("DUSKEN"), TermUnitHpAtMost("DUSKEN", 70)},
                    2, "DUSKEN", "DUSKEN_TETTAI")}, {}};
    static const StageDescription description =
        Describe(2, {EnemyWipedOut, PlayerWipedOut, "・5ターン以内の勝利条件の達成"},
                 {TurnEndRule::Standard, 5},
                 {{ModePhaseChange, &phaseChange},
                  {ModeAfterBattle, &afterBattle}});
    return description;
}

const StageDescription& CStageH03::Description()
{
    static const StageRuleTable phaseChange{{Event({TermTurnOfSide(2, SidePlayer)}, 1, "LIMERA_INTRO")}, {}};
    // The duel event plays once when TOVA and MERRIT meet in an exchange.
    static const StageRuleTable beforeBattle{
        {Event({TermNamedUnitsInBattle("TOVA", "MERRIT")}, 3, "TOVA_VS_MERRIT")}, {}};
    static const StageRuleTable afterBattle{
        {Withdrawal({TermNamedUnitInBattle("MERRIT"), TermUnitHpAtMost("MERRIT", 50)},
                    2, "MERRIT", "MERRIT_TETTAI")}, {}};
    static const StageDescription description =
        Describe(3, {EnemyWipedOut, PlayerWipedOut, "・5ターン以内の勝利条件の達成"},
                 {TurnEndRule::Standard, 5},
                 {{ModePhaseChange, &phaseChange},
                  {ModeBeforeBattle, &beforeBattle},
                  {ModeAfterBattle, &afterBattle}});
    return description;
}

const StageDescription& CStageH04::Description()
{
    // "FIRST_ATTACK" follows "WOLLIS_INTRO" at the next player phase, and
    // WOLLIS enters early when MOLDRAN withdraws first.
    static const StageRuleTable phaseChange{
        {Event({TermTurnOfSide(3, SideEnemy)}, 1, "WOLLIS_INTRO"),
         Event({TermSideTurn(SidePlayer), TermFlagSet(1)}, 2, "FIRST_ATTACK")}, {}};
    // Once MOLDRAN's withdrawal has set flag 3 and flag 1 is still clear, WOLLIS_INTRO plays after
    // an action. It sets flag 1 like the turn 3 rule does, so WOLLIS_INTRO plays once either way,
    // and FIRST_ATTACK, which waits for flag 1, follows at the next player phase.
    static const StageRuleTable afterAction{{Event({TermFlagSet(3), TermFlagClear(1)}, 1, "WOLLIS_INTRO")}, {}};
    static const StageRuleTable beforeBattle{
        {Event({TermNamedUnitsInBattle("LIMERA", "MOLDRAN")}, 5, "LIMERA_VS_MOLDRAN")}, {}};
    // Tried again after each withdrawal, so one exchange can send both away.
    static const StageRuleTable afterBattle{
        {Withdrawal({TermUnitExists("WOLLIS"), TermNamedUnitInBattle("WOLLIS"), TermUnitHpAtMost("WOLLIS", 70)}, 4,
                    "WOLLIS", "WOLLIS_TETTAI"),
         Withdrawal({TermUnitExists("MOLDRAN"), TermNamedUnitInBattle("MOLDRAN"), TermUnitHpAtMost("MOLDRAN", 80)}, 3,
                    "MOLDRAN", "MOLDRAN_TETTAI")},
        {"WOLLIS_TETTAI", "MOLDRAN_TETTAI"}};
    static const StageDescription description =
        Describe(5, {EnemyWipedOut, AnyAllyDown, "・6ターン以内の勝利条件の達成"},
                 {TurnEndRule::AnyAllyDown, 6},
                 {{ModePhaseChange, &phaseChange},
                  {ModeAfterAction, &afterAction},
                  {ModeBeforeBattle, &beforeBattle},
                  {ModeAfterBattle, &afterBattle}});
    return description;
}

const StageDescription& CStageC06::Description()
{
    // MERRIT_TRAP plays once, on the enemy side's phase of turn 4.
    static const StageRuleTable phaseChange{{Event({TermTurnOfSide(4, SideEnemy)}, 1, "MERRIT_TRAP")}, {}};
    static const StageDescription description = [] {
        StageDescription made =
            Describe(4, {EnemyWipedOut, AnyAllyDown, "・ヴォルネ撃破前にすべての敵を倒す"},
                     {TurnEndRule::BossLast, 0, "MERRIT"},
                     {{ModePhaseChange, &phaseChange}});
        // Both exchange and action ends are handled by MERRIT's own states rather than rule
        // tables: the mark after an exchange, the death after an action.
        SetOwnState(made.states, ModeAfterBattle, [] { return std::make_unique<CMerritMarkEvent>(); });
        SetOwnState(made.states, ModeAfterAction, [] { return std::make_unique<CMerritDeathEvent>(); });
        // TRAP and the two duels are the named states this stage can switch to.
        made.namedStates = {Named<CTrapEvent>("TRAP"), NamedDuel<CIsoldVsMerritDuel>(IsoldVsMerrit),
                            NamedDuel<CPellanVsMerritDuel>(PellanVsMerrit)};
        return made;
    }();
    return description;
}

void RegisterStageClasses()
{
    Register<CStageC01>(StageC01);
    Register<CStageT02>(StageT02);
    Register<CStageT03>(StageT03);
    Register<CStageT04>(StageT04);
    // CStage05 is registered for both T_05 and H_05, so both stages share one description and one
    // QUENNA sequence.
    Register<CStage05>(StageT05);
    Register<CStageH02>(StageH02);
    Register<CStageH03>(StageH03);
    Register<CStageH04>(StageH04);
    Register<CStage05>(StageH05);
    Register<CStageC06>(StageC06);
}

} // namespace QLN::SLG
