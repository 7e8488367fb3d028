#include "tests/tactics/stage/test_stage.h"

#include "tactics/modes/mode_id.h"
#include "tactics/stage/advance_phase.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Testing {
namespace {

CWorld& ToWorld(CSceneContext& context)
{
    // A reference dynamic_cast throws std::bad_cast when the context is not a CWorld, instead of
    // yielding null.
    return dynamic_cast<CWorld&>(context);
}

// Returns at its first update and counts its openings.
class CReturningHook : public CCompositeNode {
public:
    // calls_ refers into the map entry the stage passed in; references to std::map values stay
    // valid as other entries are added.
    explicit CReturningHook(int& calls) : calls_(calls) {}
    void OnInit(CSceneContext& context) override { ++calls_; }
    void Update(CSceneContext& context) override { GetManager()->Return(); }

private:
    int& calls_;
};

// Units the world no longer has are skipped. An empty side list counts as no living unit.
bool HasLivingUnit(CWorld& world, int side)
{
    for (int id : world.GetSideList(side)) {
        const CUnit* unit = world.GetUnit(id);
        if (unit != nullptr && IsUnitAlive(*unit)) return true;
    }
    return false;
}

// 1 defeat, 0 victory, 2 victory with the bonus earned, -1 go on.
class CVerdictMode : public CCompositeNode {
public:
    // A reference to the stage's turnLimit, so a limit set after registration is still the one
    // used.
    explicit CVerdictMode(const int& turnLimit) : turnLimit_(turnLimit) {}
    void Update(CSceneContext& context) override
    {
        CWorld& world = ToWorld(context);
        world.PushValue(Verdict(world));
        GetManager()->Return();
    }

private:
    // The order decides ties: with both sides wiped out the result is defeat. Example with
    // turnLimit 5: on turn 5 with the bonus state at 0 the verdict is 2 and the state drops to -1,
    // so the bonus is earned once. On turn 6 the verdict is 0.
    int Verdict(CWorld& world) const
    {
        if (!HasLivingUnit(world, SidePlayer)) return 1;
        if (HasLivingUnit(world, SideEnemy)) return -1;
        if (world.ReadVariable(VarBonusState) >= 0 && world.ReadVariable(VarTurn) <= turnLimit_) {
            world.GetVariable(VarBonusState) = -1;
            return 2;
        }
        return 0;
    }

    const int& turnLimit_;
};

// Runs "START" on the first opening of a battle and returns after it.
class CStartEvent : public CCompositeNode {
public:
    // State 0 on every opening. Whether START already ran is kept in the stage flag instead, which
    // survives reopenings.
    void OnInit(CSceneContext& context) override { SetState(0); }
    void Update(CSceneContext& context) override
    {
        CWorld& world = ToWorld(context);
        // Set to 0 by InitStageFlags, and set to 1 before the call, so a later opening in the same
        // battle skips START.
        int& ran = world.GetVariable(CTestStage::StartEventFlag);
        const int function = world.GetStageProgram().FindFunctionId("START");
        if (GetState() == 0 && ran == 0 && function >= 0) {
            ran = 1;
            SetState(1);
            GetManager()->Call(function, true);
            return;
        }
        // Reached when START is missing, has already run, or is still pending. The mode just hands
        // control back.
        GetManager()->Return();
    }
    int OnResume(int returnedType, CSceneContext& context) override
    {
        GetManager()->Return();
        return 0;
    }
};

// Player, enemy, neutral, then the player again a turn later.
class CPhaseChange : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        AdvancePhase(ToWorld(context));
        GetManager()->Return();
    }
};

} // namespace

void CTestStage::Create(CSmartPointer<CCompositeNode>& state, int number)
{
    // Recorded before the base builds the mode, so the trace holds every number, including numbers
    // the base does not know.
    requested.push_back(number);
    CStage::Create(state, number);
}

void CTestStage::BuildStageStates(CWorld& world)
{
    for (int number : {ModeObjective, ModeStageEnd, ModePhaseEnd, ModeAfterAction, ModeBeforeBattle, ModeAfterBattle}) {
        // hookCalls[number] creates the counter at 0 here, so a hook never opened still shows 0.
        Register(number, std::make_unique<CReturningHook>(hookCalls[number]), world);
    }
    Register(ModeTurnEndCheck, std::make_unique<CVerdictMode>(turnLimit), world);
    Register(ModeStageStart, std::make_unique<CStartEvent>(), world);
    Register(ModePhaseChange, std::make_unique<CPhaseChange>(), world);
}

void CTestStage::InitStageFlags(CWorld& world)
{
    world.GetVariable(StartEventFlag) = 0;
}

TestStageRegistration::TestStageRegistration()
{
    // Type numbers 0 to 9 all get a CTestStage.
    for (int type = 0; type < 10; ++type) RegisterStageClass(type, [] { return std::make_unique<CTestStage>(); });
}

TestStageRegistration::~TestStageRegistration()
{
    ClearStageClasses();
}

void CScriptedAnswerMode::Update(CSceneContext& context)
{
    // After the last scripted answer, each later opening pushes -1.
    context.PushValue(next_ < answers_.size() ? answers_[next_++] : -1);
    GetManager()->Return();
}

void CCallerMode::Update(CSceneContext& context)
{
    // Only the first Update calls. Afterwards the mode stays below the callee and does nothing, so
    // it can record each resume.
    if (GetState() != 0) return;
    SetState(1);
    GetManager()->Call(callee_, true);
}

int CCallerMode::OnResume(int returnedType, CSceneContext& context)
{
    // The returned number is only recorded. The mode does not return, so a test reads resumedBy to
    // see that its callee ended.
    resumedBy.push_back(returnedType);
    return 0;
}

} // namespace QLN::SLG::Testing
