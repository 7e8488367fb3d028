// The point and money training pages' common shape: rows that prepare a
// purchase, the total and what would remain below them, a reset button and
// a confirm button refused while the purse does not reach.
#pragma once

#include <cstdint>

#include "framework/node.h"

namespace QLN {

class CPartyMember;
class CWindowBuilder;

class CPurchasePage : public CNodeList {
public:
    // The two buttons' codes; a row that changed writes Training::StateRecalc.
    struct Codes {
        int confirm;
        int reset;
    };
    static constexpr int StateIdle = 0;

    CPurchasePage(Codes codes, int firstTotalsKey) : codes_(codes), firstTotalsKey_(firstTotalsKey) {}

    void Update(CSceneContext& context) override;
    // Every row re-reads the member and drops what it prepared.
    void Reset(CSceneContext& context) override;

    int GetRemainingKey() const { return firstTotalsKey_ + 3; }
    int GetResetButtonKey() const { return firstTotalsKey_ + 4; }
    int GetConfirmButtonKey() const { return firstTotalsKey_ + 6; }

protected:
    // Under seven keys from the first: the total's caption, the total, the
    // remainder's caption, the remainder, reset, its caption, confirm.
    void BuildTotals(CWindowBuilder& build, int totalCaption, int remainingCaption);
    virtual int64_t TotalCost() = 0;
    virtual int& Purse(CSceneContext& context) = 0;
    // Writes what is prepared into the member's status.
    virtual void Apply(CPartyMember& member) = 0;
    virtual void RefreshDisplays(CSceneContext& context) = 0;

private:
    void Recalc(CSceneContext& context);
    void Commit(CSceneContext& context);

    Codes codes_;
    int firstTotalsKey_;
};

} // namespace QLN
