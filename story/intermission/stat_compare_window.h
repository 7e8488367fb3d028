// Two columns of HP, EN, quickness, toughness, move and jump side by side:
// the member as it is and as an item would make it, each row of the right
// column marked when the value rose or fell.
#pragma once

#include "framework/node.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

class CCharaStatus;
class CItemRegistry;
class CUnitStatus;

class CStatColumn : public CNodeList {
public:
    enum Mark { MarkSame = 0, MarkRose = 1, MarkFell = 2 };
    static constexpr int RowCount = 6;

    void OnInit(CSceneContext& context) override;
    // Every row in the unmarked face.
    void SetValues(const CCharaStatus& status);
    void SetMark(int row, int mark);

    CNumberSwitch& GetRow(int row);
};

class CStatCompareWindow : public CNodeList {
public:
    enum Key { LeftKey = 0, RightKey = 1 };

    void OnInit(CSceneContext& context) override;
    // The selected member in both columns.
    void Reset(CSceneContext& context) override;
    void ShowInBoth(const CCharaStatus& status);
    // The status with the item equipped on the right, the rows marked
    // against the left; the status is as it was afterwards.
    void PreviewEquip(CUnitStatus& status, int argument, int itemId, const CItemRegistry& registry);

    CStatColumn& GetColumn(int key);
};

} // namespace QLN
