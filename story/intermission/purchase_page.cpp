// The shared confirm, reset and totals of the point and money pages.
#include "story/intermission/purchase_page.h"

#include "framework/windows/window_builder.h"
#include "story/intermission/training_page.h"

namespace QLN {

// Keys count from firstTotalsKey_, so each page places this block after its own children. The
// remainder is a two-face switch whose face 1 uses the warning digits. The two buttons carry the
// codes from the constructor, which Update compares against.
void CPurchasePage::BuildTotals(CWindowBuilder& build, int totalCaption, int remainingCaption)
{
    const int key = firstTotalsKey_;
    build.Sprite(key, totalCaption, 363, 142);
    build.Number(key + 1, Training::RemainingDigits, 519, 154);
    build.Sprite(key + 2, remainingCaption, 376, 159);
    build.NumberSwitch(key + 3, 519, 171, {{0, Training::RemainingDigits}, {1, Training::WarningDigits}});
    build.ResultButton(key + 4, 29, 422, 194, RECT{0, 0, 25, 25}).SetClickCode(codes_.reset);
    build.Sprite(key + 5, 130, 448, 200);
    build.ResultButton(key + 6, 30, 513, 194, RECT{0, 0, 37, 25}).SetClickCode(codes_.confirm);
}

void CPurchasePage::Update(CSceneContext& context)
{
    const int state = GetState();
    // Confirm is refused while the remainder shows its warning face, which ShowRemaining set when
    // the total exceeded the purse. After a commit, Reset drops what was prepared and re-reads the
    // member.
    if (state == codes_.confirm) {
        if (Training::IsOverspent(BuiltChild<CNumberSwitch>(*this, GetRemainingKey()))) {
            SetState(StateIdle);
            return;
        }
        Commit(context);
        Reset(context);
    } else if (state == codes_.reset) {
        Reset(context);
    } else if (state == Training::StateRecalc) {
        Recalc(context);
        SetState(StateIdle);
    }
}

void CPurchasePage::Reset(CSceneContext& context)
{
    // Children are reset first so that Recalc sums their zeroed costs.
    ResetChildren(context);
    Recalc(context);
    SetState(StateIdle);
    // Reset and confirm are shown only while a member is selected.
    const bool member = Training::SelectedMember(context) != nullptr;
    Training::ShowButton(*FindChild(GetResetButtonKey()), member);
    Training::ShowButton(*FindChild(GetConfirmButtonKey()), member);
}

void CPurchasePage::Recalc(CSceneContext& context)
{
    const int64_t total = TotalCost();
    BuiltChild<CNumberNode>(*this, firstTotalsKey_ + 1).SetValue(SaturatedSum(0, total));
    // Sets the face that IsOverspent later reads on confirm.
    Training::ShowRemaining(BuiltChild<CNumberSwitch>(*this, GetRemainingKey()), Purse(context), total);
}

// Nothing is paid unless the purchase can be recorded.
void CPurchasePage::Commit(CSceneContext& context)
{
    // The member and its progress record are both checked before Apply and Pay, so a missing
    // record leaves the status and the purse untouched. After Apply, the updated status is handed
    // to the record.
    CPartyMember* member = Training::SelectedMember(context);
    if (!member) return;
    CCharaProgress* progress = Training::ProgressToWrite(context, member->status);
    if (!progress) return;
    Apply(*member);
    progress->TakeTrainingFromUnit(member->status);
    Training::Pay(Purse(context), TotalCost());
    RefreshDisplays(context);
}

} // namespace QLN
