// The save list: a page of ten slots, and each slot's line (number, hero,
// level, chapter, turns, proficiency, money, points) filled from the save
// screen's summaries when it is reset.
#pragma once

#include <array>
#include <string>

#include "framework/node.h"
#include "framework/widgets/button.h"

namespace QLN {

// The heroes' full names (UTF-8) as the save list shows them, by hero index.
extern const std::array<const char*, 2> HeroFullNames;
// The name of a summary's hero: hero 0 is the first, any other the second.
std::string HeroFullName(int hero);

class CSaveSlotItem : public CButton {
public:
    static constexpr int Width = 534;
    // The row's whole plate answers.
    static constexpr int Height = 20;

    CSaveSlotItem(int number, CSceneContext& context);
    int GetNumber() const { return number_; }
    // The name column as shown (Shift-JIS), and whether the numbers show.
    const std::string& GetShownName();
    bool AreNumbersShown();

    // Refills the line from the save screen's context.
    void Reset(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;
    // Both mark the slot in variable 1 and tell the page: 1 entered, 2 clicked.
    void OnEnter(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;

private:
    void ShowLine(const std::string& name, bool numbersShown);

    int number_;
    CNodeList parts_;
};

class CSaveSlotPage : public CNodeList {
public:
    static constexpr int SlotsPerPage = 10;
    enum State { StateIdle = 0, StateSlotEntered = 1, StateSlotClicked = 2 };

    CSaveSlotPage(int page, CSceneContext& context);
    // The slots first, so what they report reaches the scene in this frame.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    void Update(CSceneContext& context) override;
    // Refills all ten lines.
    void Reset(CSceneContext& context) override { ResetChildren(context); }
};

} // namespace QLN
