// The descriptions of the stage types. Until the stages' own event rules
// come, every stage holds the default states and no named state.
#include "stages/stage_classes.h"

#include <memory>

namespace QLN::SLG {
namespace {

// The victory and defeat texts of most stages.
constexpr const char* EnemyWipedOut = "・敵の全滅";
constexpr const char* PlayerWipedOut = "・味方の全滅";
constexpr const char* AnyAllyDown = "・味方の誰かの戦闘不能";

StageDescription Describe(int highestFlag, ObjectiveTexts texts, TurnEndDescription turnEnd)
{
    StageDescription description;
    description.highestFlag = highestFlag;
    description.texts = texts;
    description.turnEnd = turnEnd;
    description.states = DefaultStageStates();
    return description;
}

template <typename Stage>
void Register(int type)
{
    RegisterStageClass(type, [] { return std::make_unique<Stage>(); });
}

} // namespace

const StageDescription& CStageC01::Description()
{
    static const StageDescription description = Describe(
        0, {EnemyWipedOut, PlayerWipedOut, "・4ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 4});
    return description;
}

const StageDescription& CStageT02::Description()
{
    static const StageDescription description = Describe(
        1, {EnemyWipedOut, PlayerWipedOut, "・8ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 8});
    return description;
}

const StageDescription& CStageT03::Description()
{
    static const StageDescription description = Describe(
        3, {EnemyWipedOut, PlayerWipedOut, "・5ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 5});
    return description;
}

const StageDescription& CStageT04::Description()
{
    static const StageDescription description = Describe(
        4, {EnemyWipedOut, PlayerWipedOut, "・10ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 10});
    return description;
}

const StageDescription& CStage05::Description()
{
    static const StageDescription description =
        Describe(4, {"・ゆらのの撃破", AnyAllyDown, "・ゆらの撃破前にすべての敵を倒す"},
                 {TurnEndRule::Boss, 0, "QUENNA"});
    return description;
}

const StageDescription& CStageH02::Description()
{
    static const StageDescription description = Describe(
        2, {EnemyWipedOut, PlayerWipedOut, "・5ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 5});
    return description;
}

const StageDescription& CStageH03::Description()
{
    static const StageDescription description = Describe(
        3, {EnemyWipedOut, PlayerWipedOut, "・5ターン以内の勝利条件の達成"}, {TurnEndRule::Standard, 5});
    return description;
}

const StageDescription& CStageH04::Description()
{
    static const StageDescription description = Describe(
        5, {EnemyWipedOut, AnyAllyDown, "・6ターン以内の勝利条件の達成"}, {TurnEndRule::AnyAllyDown, 6});
    return description;
}

const StageDescription& CStageC06::Description()
{
    static const StageDescription description =
        Describe(4, {EnemyWipedOut, AnyAllyDown, "・ヴォルネ撃破前にすべての敵を倒す"},
                 {TurnEndRule::BossLast, 0, "MERRIT"});
    return description;
}

void RegisterStageClasses()
{
    Register<CStageC01>(StageC01);
    Register<CStageT02>(StageT02);
    Register<CStageT03>(StageT03);
    Register<CStageT04>(StageT04);
    Register<CStage05>(StageT05);
    Register<CStageH02>(StageH02);
    Register<CStageH03>(StageH03);
    Register<CStageH04>(StageH04);
    Register<CStage05>(StageH05);
    Register<CStageC06>(StageC06);
}

} // namespace QLN::SLG
