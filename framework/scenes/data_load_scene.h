// The first scene: shows the loading picture for one frame, then reads the
// whole game database and makes the unit badges the map draws over its
// cells, then hands over to the logo.
#pragma once

#include <array>
#include <memory>

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_node.h"
#include "framework/node.h"

namespace QLN {

inline constexpr int UnitBadgeCount = 4;
// Made by the data-load scene from the system layout; deleted at shut-down.
extern std::array<std::unique_ptr<CSpriteNode>, UnitBadgeCount> UnitBadges;
void DeleteUnitBadges();

// A sprite node showing a layout graphic at (x, y).
std::unique_ptr<CSpriteNode> MakeLayoutSprite(GUI::CGuiLibrary& layout, int graphic, int x, int y);

class CDataLoadScene : public CNodeList {
public:
    enum State { StateShowPicture = 0, StateLoad = 1, StateDone = 2 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    static void MakeUnitBadges(GUI::CGuiLibrary& systemLayout);
};

} // namespace QLN
