// CBattleBanner: the column of short banners beside a fighter on the map
// ("カウンター", "援護防御", "バリア" ...). Four slots, filled from the top;
// the column draws the banners of its filled slots in slot order.
#pragma once

#include <array>

#include "framework/draw/text_label.h"
#include "framework/node.h"

namespace QLN::Battle {

class CBattleBanner : public CNode {
public:
    enum Banner {
        BannerSupportDefence = 0,
        BannerSupportAttack = 1,
        BannerCounter = 2,
        BannerGuard = 3,
        BannerDodge = 4,
        BannerBarrier = 5,
        BannerPowerUp = 6,
        BannerCount = 7,
    };
    static constexpr int SlotCount = 4;
    static constexpr int EmptySlot = -1;

    // Renders the seven banners for the panel side held in the state
    // (CEffectSidePanel::Side): left-aligned on the left, right-aligned on
    // the right.
    void Build();
    // Every slot empty, the column hidden.
    void Clear();
    // A slot outside 0..3 is ignored.
    void Put(int slot, int banner);
    // The banner in the slot, EmptySlot when none.
    int GetSlot(int slot) const;

    void Draw(CSceneContext& context) override;

private:
    std::array<CTextLabel, BannerCount> labels_;
    std::array<int, SlotCount> slots_{EmptySlot, EmptySlot, EmptySlot, EmptySlot};
};

} // namespace QLN::Battle
