// The intermission's menu cache: resets of every kept menu, the owner's
// leaving state when the last menu returns, and the menu factory's types.
#include <gtest/gtest.h>

#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/intermission_scene.h"
#include "tests/framework/trace_states.h"

namespace QLN {
namespace {

using test::CTraceFactory;
using test::Request;
using test::TraceLog;

// The owner scene holds the cache as child 0. The trace factory logs each made menu's calls into
// log and plays the requests in script, keyed by menu type.
struct CacheFixture {
    TraceLog log;
    test::RequestScript script;
    CSceneContext context;
    CIntermissionScene owner;
    CIntermissionMenuCache* cache = nullptr;

    CacheFixture()
    {
        // The owner takes ownership, and cache is kept only as a raw pointer into it.
        auto made = std::make_unique<CIntermissionMenuCache>();
        cache = made.get();
        owner.AddChild(std::move(made), 0);
        cache->SetFactory(CSmartPointer<CStateFactory>(new CTraceFactory(log, script)));
    }
    void RunFrame()
    {
        // Each run stands for one scene frame, with pass set before the dispatch.
        context.pass = true;
        cache->Dispatch(context);
    }
};

TEST(MenuCache, ResetResetsEveryKeptMenuInTypeOrder)
{
    CacheFixture fixture;
    // The menus are made as 2, 0, 1, yet the expected log resets them as 0, 1, 2.
    for (int type : {2, 0, 1}) fixture.cache->CreateScene(type, fixture.context);
    // Drops the creation entries so that only Reset's calls are compared.
    fixture.log.clear();
    fixture.cache->Reset(fixture.context);
    EXPECT_EQ(fixture.log, (TraceLog{"reset 0#2", "reset 1#3", "reset 2#1"}));
}

TEST(MenuCache, ReturnFromTheLastMenuPutsTheOwnerInItsLeavingState)
{
    CacheFixture fixture;
    // The first script step asks nothing and the second asks to return, so the owner is still at
    // state 0 after one frame and leaving after two.
    fixture.script[0] = {{}, {Request{CStateManager::RequestReturn}}};
    fixture.cache->Jump(0);
    fixture.RunFrame();
    EXPECT_EQ(fixture.owner.GetState(), 0);
    fixture.RunFrame();
    EXPECT_EQ(fixture.owner.GetState(), CIntermissionScene::StateLeaving);
}

TEST(MenuCache, MenusMadeAheadHangFromTheOwner)
{
    CacheFixture fixture;
    // A menu made ahead, before any jump, is parented to the owner rather than to the cache.
    const CSmartPointer<CCompositeNode> menu = fixture.cache->CreateScene(0, fixture.context);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetParent().get(), &fixture.owner);
}

TEST(MenuCache, FactoryMakesTheMainMenuAndTheCharacterMenuOnly)
{
    CIntermissionMenuFactory factory;
    for (int type : {0, 1, 2, -1}) {
        CSmartPointer<CCompositeNode> state;
        // Types 2 and -1 must leave state empty.
        factory.Create(state, type);
        EXPECT_EQ(dynamic_cast<CIntermissionMainMenu*>(state.get()) != nullptr, type == 0) << type;
        EXPECT_EQ(dynamic_cast<CIntermissionSubMenu*>(state.get()) != nullptr, type == 1) << type;
        EXPECT_EQ(static_cast<bool>(state), type == 0 || type == 1) << type;
    }
}

// A call of a menu type nobody makes must not leave the intermission
// without a menu.
TEST(MenuCache, CallOfAnUnknownMenuKeepsTheMainMenuRunning)
{
    CacheFixture fixture;
    // Type 0 calls type 42, which the factory cannot make.
    fixture.script[0] = {{Request{CStateManager::RequestCallKeep, 42}}};
    fixture.cache->Jump(0);
    fixture.RunFrame();
    fixture.RunFrame();
    EXPECT_EQ(fixture.cache->GetCurrentType(), 0);
    // The log holds one init and one reset of type 0 and then updates only, so no other menu was
    // begun and the main menu kept running.
    EXPECT_EQ(fixture.log, (TraceLog{"init 0#1 over -1", "reset 0#1", "update 0#1", "update 0#1", "update 0#1"}));
}

} // namespace
} // namespace QLN
