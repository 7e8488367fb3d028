/*
 * Holds one prebuilt text label per banner kind and four slots, each naming the banner to draw on
 * that slot's row. Build reads the side from the node's state and uses it to align each label to
 * the left, or to a right edge by the label's width. Put fills slots, and Draw moves each slotted
 * label to its row and draws it. Clear empties every slot and hides the node.
 */
#include "battle/effects/battle_banner.h"

#include "battle/effects/effect_side_panel.h"
#include "platform/text_codec.h"

namespace QLN::Battle {
namespace {

// The position in this table is the banner number that Put takes.
constexpr std::array<const char*, CBattleBanner::BannerCount> BannerTexts = {
    "援護防御", "援護攻撃", "カウンター", "防御", "分身", "バリア", "能力UP",
};
constexpr std::array<int, CBattleBanner::SlotCount> SlotY = {47, 61, 75, 89};
constexpr int BannerFace = CFontSettings::GothicFace;
constexpr int BannerSize = 12;
constexpr int LeftX = 23;
constexpr int RightEdgeX = 147;

} // namespace

void CBattleBanner::Build()
{
    for (std::size_t banner = 0; banner < labels_.size(); ++banner) {
        CTextLabel& label = labels_[banner];
        label.SetParent(CSmartPointer<CNode>::Link(this));
        CFontSettings& font = label.GetFont();
        font.SetFace(BannerFace);
        font.SetSize(BannerSize);
        font.SetText(Sjis(BannerTexts[banner]));
        label.UpdateText();
        int width = 0;
        int height = 0;
        font.GetSize(width, height);
        // On the right side a label ends at RightEdgeX: for example, a width of 48 places it at x
        // 99.
        label.SetPosition(GetState() == CEffectSidePanel::SideLeft ? LeftX : RightEdgeX - width, 0);
    }
    // Clear runs last, so a freshly built banner starts hidden with every slot empty.
    Clear();
}

void CBattleBanner::Clear()
{
    slots_.fill(EmptySlot);
    SetVisible(false);
}

void CBattleBanner::Put(int slot, int banner)
{
    if (slot < 0 || slot >= SlotCount) return;
    // Any banner value is stored here; out-of-range values are filtered only in Draw.
    slots_[static_cast<std::size_t>(slot)] = banner;
}

int CBattleBanner::GetSlot(int slot) const
{
    return slot >= 0 && slot < SlotCount ? slots_[static_cast<std::size_t>(slot)] : EmptySlot;
}

void CBattleBanner::Draw(CSceneContext& context)
{
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const int banner = slots_[slot];
        // Skips empty slots and banner numbers with no label.
        if (banner < 0 || banner >= BannerCount) continue;
        CTextLabel& label = labels_[static_cast<std::size_t>(banner)];
        label.SetPosition(label.GetX(), SlotY[slot]);
        label.Dispatch(context);
    }
}

} // namespace QLN::Battle
