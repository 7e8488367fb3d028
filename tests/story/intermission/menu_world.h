// The intermission's two menus in their cache, over a party of the test's
// characters: the main menu runs, a figure's click opens the character
// menu, and frames run the cache as the scene runs it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/widgets/button.h"
#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_menu_cache.h"
#include "tests/story/intermission/party_world.h"

namespace QLN::IntermissionTest {

class MenuWorld : public PartyWorld {
public:
    // The script's frames are counted by Frame; `prepare` fills the
    // characters and the campaign before the party is built.
    MenuWorld(const std::vector<int>& partyIds, const std::string& inputScript = "",
              const std::function<void(MenuWorld&)>& prepare = {})
        : PartyWorld(inputScript)
    {
        AddParty(partyIds);
        if (prepare) prepare(*this);
        Build();
        auto made = std::make_unique<CIntermissionMenuCache>();
        cache = made.get();
        owner.AddChild(std::move(made), 0);
        mainMenu_ = cache->CreateScene(CIntermissionMenuFactory::MainMenu, party);
        characterMenu_ = cache->CreateScene(CIntermissionMenuFactory::CharacterMenu, party);
        cache->Jump(CIntermissionMenuFactory::MainMenu);
        Frame();
    }

    void Frame()
    {
        ReadInput();
        party.pass = true;
        cache->Dispatch(party);
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    // As the main menu does after a click on the member's figure.
    void Open(int characterId)
    {
        Selected() = characterId;
        cache->Call(CIntermissionMenuFactory::CharacterMenu, true);
        Frame();
    }
    bool MenuOpen() const { return cache->GetCurrentType() == CIntermissionMenuFactory::CharacterMenu; }
    CIntermissionSubMenu& Menu() { return dynamic_cast<CIntermissionSubMenu&>(*characterMenu_); }
    CIntermissionMainMenu& MainMenu() { return dynamic_cast<CIntermissionMainMenu&>(*mainMenu_); }
    // The button reports its code; the menu acts on it in the next frame.
    void Press(int key)
    {
        dynamic_cast<CResultButton&>(*Menu().FindChild(key)).OnClick(party);
        Frame();
    }
    int& Selected() { return party.GetVariable(CIntermissionContext::VariableSelected); }

    CNodeList owner;
    CIntermissionMenuCache* cache = nullptr;

private:
    CSmartPointer<CCompositeNode> mainMenu_;
    CSmartPointer<CCompositeNode> characterMenu_;
};

} // namespace QLN::IntermissionTest
