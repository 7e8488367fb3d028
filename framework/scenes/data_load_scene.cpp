/*
 * A three-state scene: OnInit adds the loading picture and sets the show state, and each Update
 * moves one state on, so the load runs on the second update and the jump to the logo on the third.
 */
#include "framework/scenes/data_load_scene.h"

#include "framework/game_main.h"
#include "framework/scene_factory.h"

namespace QLN {

std::array<std::unique_ptr<CSpriteNode>, UnitBadgeCount> UnitBadges;

void DeleteUnitBadges()
{
    // Each reset destroys the slot's sprite and leaves it empty, so a second call finds nothing
    // left to delete.
    for (auto& badge : UnitBadges) badge.reset();
}

std::unique_ptr<CSpriteNode> MakeLayoutSprite(GUI::CGuiLibrary& layout, int graphic, int x, int y)
{
    auto sprite = std::make_unique<CSpriteNode>();
    layout.AttachSprite(*sprite, graphic, x, y);
    return sprite;
}

void CDataLoadScene::OnInit(CSceneContext& context)
{
    constexpr int LoadingPicture = 0;
    SetState(StateShowPicture);
    AddChild(MakeLayoutSprite(context.game->GetSystemLayout(), LoadingPicture, 0, 0), 0);
}

void CDataLoadScene::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateShowPicture:
        // The picture is drawn once before the long load.
        SetState(StateLoad);
        break;
    case StateLoad:
        context.game->GetGameData().Load();
        MakeUnitBadges(context.game->GetSystemLayout());
        SetState(StateDone);
        break;
    default:
        GetManager()->Jump(SceneLogo);
        break;
    }
}

void CDataLoadScene::MakeUnitBadges(GUI::CGuiLibrary& systemLayout)
{
    constexpr int FirstBadgeGraphic = 201;
    // Badge n takes graphic 201 + n, so the four badges use graphics 201 to 204; a second call
    // replaces and destroys the sprites made before.
    for (int badge = 0; badge < UnitBadgeCount; ++badge)
        UnitBadges[badge] = MakeLayoutSprite(systemLayout, FirstBadgeGraphic + badge, 0, 0);
}

} // namespace QLN
