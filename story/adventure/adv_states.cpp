/*
 * Three script states each take their arguments from the context, act on the adventure context or
 * the game database, and then hand control back through ReturnFromState. The message state drives
 * the two message windows, the background state drives the background window, and the hero route
 * state picks the next scenario through SelectHeroRoute. RegisterAdvStates makes one instance of
 * each state, including the framework's waits, and registers it under its id. Of these, only the
 * wait-input state is reset against the context before it is registered.
 */
#include "story/adventure/adv_states.h"

#include "database/game_database.h"
#include "framework/log.h"
#include "framework/script/command.h"
#include "framework/script/value_tuple.h"
#include "framework/script/wait_state.h"
#include "story/adventure/adv_emitters.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_scene.h"

namespace QLN {
namespace {

// A scenario name and a chara name. Each is looked up in its name table at run time, so a name
// absent from the data makes the route fail.
struct HeroRoute {
    const char* scenario;
    const char* hero;
};
// FirstHeroRoute is used when summary.hero is 0. Any other hero value selects SecondHeroRoute.
constexpr HeroRoute FirstHeroRoute{"02_T", "PLAYER_VESTOR"};
constexpr HeroRoute SecondHeroRoute{"02_H", "PLAYER_LIMERA"};
constexpr const char* RouteChapter = "01_C";

// Only these two sides may index messageWindows, which guards both [message.side] and [1 -
// message.side] below.
bool IsSide(int side) { return side == CMessageWindow::SideLeft || side == CMessageWindow::SideRight; }

} // namespace

void CAdvMessageState::Update(CSceneContext& context)
{
    // The values are taken before any check, so they are taken even when the context is not an
    // adventure one or a window is missing and nothing is shown.
    const auto message = TakeValues<AdvMessageValues>(context);
    auto* adventure = dynamic_cast<CAdvContext*>(&context);
    if (adventure && IsSide(message.side) && adventure->messageWindows[0] && adventure->messageWindows[1]) {
        CMessageWindow& speaker = *adventure->messageWindows[message.side];
        speaker.SetMessage(message.chara, message.expression, context.GetText(message.textIndex), message.mask != 0,
                           context);
        speaker.SetActive(true);
        // The other window is 1 - side: side 0 dims window 1, and side 1 dims window 0.
        adventure->messageWindows[1 - message.side]->SetActive(false);
    }
    // Reached on every path, so the script continues whether or not the message was shown.
    ReturnFromState(*this);
}

void CAdvBackState::Update(CSceneContext& context)
{
    const int number = CCommand::TakeValue(context);
    auto* adventure = dynamic_cast<CAdvContext*>(&context);
    if (adventure && adventure->backWindow) adventure->backWindow->ShowBack(adventure->backs, number);
    ReturnFromState(*this);
}

void CHeroRouteState::Update(CSceneContext& context)
{
    CGameDatabase& database = GetGameDatabase(context);
    // A negative nextScenario means the script has not chosen the next scenario itself. Only then
    // is the route applied.
    if (database.campaign.nextScenario < 0) SelectHeroRoute(database.campaign, database.scenarios.names);
    ReturnFromState(*this);
}

void SelectHeroRoute(CCampaign& campaign, const CNameTable& scenarioNames)
{
    const int chapter = scenarioNames.Find(RouteChapter);
    // Outside the route chapter, or when the chapter name is missing from the data, the campaign
    // is left as it is.
    if (chapter < 0 || campaign.summary.currentScenario != chapter) return;
    const HeroRoute& route = campaign.summary.hero != 0 ? SecondHeroRoute : FirstHeroRoute;
    const int next = scenarioNames.Find(route.scenario);
    const int hero = CharaIdNames.Find(route.hero);
    // Both lookups finish before anything is written, so a failed lookup leaves nextScenario and
    // the party untouched.
    if (next < 0 || hero < 0) {
        LogLine(std::string("hero route: ") + route.scenario + " or " + route.hero + " unknown; nothing changes");
        return;
    }
    campaign.nextScenario = next;
    // The party is replaced outright by a set holding only the route's hero.
    campaign.party = {hero};
}

void RegisterAdvStates(CAdvProgram& program, CAdvContext& context)
{
    program.RegisterState(AdvMessageState, CSmartPointer<CCompositeNode>(new CAdvMessageState));
    program.RegisterState(AdvBackState, CSmartPointer<CCompositeNode>(new CAdvBackState));
    CSmartPointer<CCompositeNode> waitInput(new CWaitInputState);
    // Only the wait-input instance is reset against the context before registration. The other
    // states are registered as constructed.
    waitInput->Reset(context);
    program.RegisterState(AdvWaitInputState, waitInput);
    program.RegisterState(AdvWaitBgmState, CSmartPointer<CCompositeNode>(new CWaitBgmState));
    program.RegisterState(AdvWaitSoundState, CSmartPointer<CCompositeNode>(new CWaitSoundState));
    program.RegisterState(AdvWaitFadeState, CSmartPointer<CCompositeNode>(new CWaitFadeState));
    program.RegisterState(AdvHeroRouteState, CSmartPointer<CCompositeNode>(new CHeroRouteState));
}

} // namespace QLN
