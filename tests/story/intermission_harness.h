// The character menu over a story world's database as the intermission hosts
// it: the context built from the campaign by the intermission's builders,
// the menu kept in the menu cache over the main menu, the game's name tables
// installed, and frames run headless with the world's scripted input
// through the real input node, both passes drawn into the game's screen.
#pragma once

#include <gtest/gtest.h>

#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/party_build.h"
#include "tests/story/story_world.h"
#include "tests/tactics/status/status_page_dump.h"

namespace QLN::StoryTest {

class IntermissionHarness {
public:
    // A script that never ends a run stops here.
    static constexpr int FrameCap = 2000;

    // The world's layout is loaded and its campaign filled.
    explicit IntermissionHarness(StoryWorld& world) : world_(world)
    {
        screen_ = CSmartPointer<CFastPlane>::Link(world.Game().GetScreen().GetSecondary());
        party_.game = world.context.game;
        party_.input = world.context.input;
        party_.screen = &screen_;
        BuildItemEntries(party_);
        BuildPartyMembers(party_);
        auto cache = std::make_unique<CIntermissionMenuCache>();
        cache_ = cache.get();
        owner_.AddChild(std::move(cache), 0);
        mainMenu_ = cache_->CreateScene(CIntermissionMenuFactory::MainMenu, party_);
        menu_ = cache_->CreateScene(CIntermissionMenuFactory::CharacterMenu, party_);
        cache_->Jump(CIntermissionMenuFactory::MainMenu);
    }

    // As a click on the member's figure does; runs the frame that opens it.
    void Open(int characterId)
    {
        party_.GetVariable(CIntermissionContext::VariableSelected) = characterId;
        cache_->Call(CIntermissionMenuFactory::CharacterMenu, true);
        RunFrames(1);
    }
    void RunFrames(int count)
    {
        for (int frame = 0; frame < count && frames_ < FrameCap; ++frame, ++frames_) {
            world_.ReadInput();
            party_.pass = true;
            cache_->Dispatch(party_);
            screen_->Clear(0);
            party_.pass = false;
            cache_->Dispatch(party_);
        }
        EXPECT_LT(frames_, FrameCap) << "the run reached the frame cap";
    }

    bool MenuOpen() const { return cache_->GetCurrentType() == CIntermissionMenuFactory::CharacterMenu; }
    CIntermissionSubMenu& Menu() { return dynamic_cast<CIntermissionSubMenu&>(*menu_); }
    CCompositeNode& MainMenu() { return *mainMenu_; }
    CIntermissionContext& Party() { return party_; }
    CFastPlane& Screen() { return *screen_; }

private:
    StoryWorld& world_;
    Testing::NameTables names_;
    CSmartPointer<CFastPlane> screen_;
    CIntermissionContext party_;
    CNodeList owner_;
    CIntermissionMenuCache* cache_ = nullptr;
    CSmartPointer<CCompositeNode> mainMenu_;
    CSmartPointer<CCompositeNode> menu_;
    int frames_ = 0;
};

} // namespace QLN::StoryTest
