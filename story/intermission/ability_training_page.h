// The training page that spends campaign points on abilities: six talent
// slots (by nature, then trained), a grid of eighteen abilities with the
// level each would be learned at and its price, and a confirm that learns
// the chosen one, in a selected trained slot or in a new one.
#pragma once

#include "framework/draw/text_label.h"
#include "framework/widgets/button.h"
#include "framework/widgets/state_switch.h"
#include "story/intermission/intermission_context.h"

namespace QLN {

class CWindowBuilder;

// A talent slot: the ability and its level (-1: empty), and its name.
class CTalentSlotButton : public CToggleButton {
public:
    void Reset(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;
    void OnClickSelected(CSceneContext& context) override;
    // Gives the label its place; the page calls it once the button is placed.
    virtual void Build(CWindowBuilder& build);

    CTextLabel& GetLabel() { return label_; }

    int abilityId = -1;
    int level = -1;

protected:
    // The context variable that remembers the click, and the page's state.
    virtual int SelectionVariable() const;
    virtual int PageState() const;
    void Report(CSceneContext& context, int selected);

    CTextLabel label_;
};

// A grid entry: the ability at the level it would be learned at, and the
// price, in warning digits when it cannot be paid or learned.
class CAbilityEntryButton : public CTalentSlotButton {
public:
    void Reset(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;
    void Build(CWindowBuilder& build) override;

    const CNumberSwitch& GetPrice() const { return price_; }
    // The price counted against the points: nothing for a level that
    // cannot be learned.
    int GetPayablePrice() const;

protected:
    int SelectionVariable() const override;
    int PageState() const override;

private:
    CNumberSwitch price_;
};

class CAbilityTrainingPage : public CNodeList {
public:
    enum State { StateIdle = 0, StateConfirm = 1, StateEntry = 2, StateSlot = 3 };
    // KeyPrice shows the chosen entry's price under the 価格 heading, as the
    // other pages show their totals; empty while none is chosen.
    enum Key { KeyFirstSlot = 1, KeyLastSlot = 6, KeyFirstEntry = 9, KeyLastEntry = 26, KeyPrice = 28, KeyRemaining = 30,
               KeyConfirm = 31 };
    enum Variable { VariableEntry = 4, VariableSlot = 5 };
    static constexpr int SlotCount = KeyLastSlot - KeyFirstSlot + 1;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;

    // Null for a key outside the slots or the grid.
    CTalentSlotButton* FindSlot(int key);
    CAbilityEntryButton* FindEntry(int key);

private:
    void SetNextLevel(const CUnitStatus& status, CAbilityEntryButton& entry);
    void MarkOwned(const CIdValue& talent);
    void FillSlots(CSceneContext& context, const CUnitStatus& status);
    void SelectEntry(CSceneContext& context);
    void SelectSlot(CSceneContext& context);
    bool Commit(CSceneContext& context);
    // Writes the entry into the trained list; false when the rules refuse.
    bool Learn(CUnitStatus& status, const CAbilityEntryButton& entry, int slotKey);
    // The chosen entry's price and the points it leaves.
    void ShowChoice(CSceneContext& context);

    int selectedEntry_ = -1;
    int selectedSlot_ = -1;
};

// The grid key of an ability id; -1 for ids outside 3..20.
int AbilityEntryKey(int abilityId);
// The ability id of a grid key; -1 outside the grid.
int AbilityOfEntryKey(int key);

} // namespace QLN
