// The support windows' shared part: the candidate slots and their buttons.
#include "battle/forecast/support_window.h"

#include <memory>

#include "battle/forecast/forecast_text.h"
#include "database/ability_effects.h"
#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/widgets/adopt_parts.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

// The window's x depends on its side; both sides share y 220.
constexpr int ActiveX = 321;
constexpr int PassiveX = 30;
constexpr int WindowY = 220;
constexpr int TitleX = 20;
constexpr int TitleY = 23;
constexpr int ButtonY = 125;
// Spans 30 pixels centred on the button's x, reaching from 50 above it to 5 below.
constexpr RECT ButtonHit = {-15, -50, 15, 5};
// The passive row mirrors the active one.
constexpr int ActiveButtonX[CSupportWindow::SlotCount] = {35, 75, 115, 155};
constexpr int PassiveButtonX[CSupportWindow::SlotCount] = {240, 200, 160, 120};
constexpr int CountDigits = 209;
constexpr int CountWarningDigits = 215;
constexpr int CountSeparator = 210;

// The figure the button shows, normal, then hover and pressed.
struct FigureSprites {
    const char* normal;
    const char* raised;
};
constexpr FigureSprites ActiveFigures = {"AFTER_LEFT", "BEFORE_LEFT"};
constexpr FigureSprites PassiveFigures = {"AFTER_BOTTOM", "BEFORE_BOTTOM"};

} // namespace

// Must run before the button is drawn: it sets the hit area and adopts counts_, whose value switch
// gets one number per face at the same spot.
void CSupportCandidateButton::Build(CSceneContext& context)
{
    SetHitRect(ButtonHit);
    AdoptParts(*this, {&counts_});
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    for (const auto& [face, digits] : {std::pair{CValueMaxPanel::FaceNormal, CountDigits},
                                       std::pair{CValueMaxPanel::FaceWarning, CountWarningDigits}}) {
        auto number = std::make_unique<CNumberNode>();
        layout.AttachNumberSprites(*number, digits, -5, 5);
        counts_.GetValueSwitch().AddChild(std::move(number), face);
    }
    // On the digits' line, between the remaining supports and the level.
    layout.AttachSprite(counts_.GetSeparator(), CountSeparator, 0, 5);
    layout.AttachNumberSprites(counts_.GetMaximum(), CountDigits, 12, 5);
}

// Does nothing for an unknown unit; otherwise the figures come from the unit's own sprite set into
// the button's three state slots.
void CSupportCandidateButton::Refresh(SLG::CWorld& world)
{
    SLG::CUnit* unit = world.GetUnit(unitId_);
    if (unit == nullptr) return;
    const FigureSprites& figures = activeSide_ ? ActiveFigures : PassiveFigures;
    Draw::CSpriteSet& sprites = unit->GetSymbols().GetSprites();
    sprites.GetSpriteByName(GetSprites()[StateNormal], figures.normal);
    sprites.GetSpriteByName(GetSprites()[StateHover], figures.raised);
    sprites.GetSpriteByName(GetSprites()[StatePressed], figures.raised);
    // The side in turn's window offers support attacks, the other support defences.
    const bool playersPhase = world.GetVariable(SLG::VarSide) == SLG::SidePlayer;
    // In the enemy's phase the active window's buttons (activeSide_ true, playersPhase false) show
    // support defences, and the passive one's show attacks.
    const bool showsAttacks = activeSide_ == playersPhase;
    const CUnitStatus& status = unit->status;
    counts_.SetValue(showsAttacks ? status.supportAttacks : status.supportDefences);
    // The maximum is the talent level of the matching ability.
    counts_.GetMaximum().SetValue(status.GetTalentLevel(showsAttacks ? Ability::BACKUPATTACK : Ability::BACKUPDEFENCE));
}

void CSupportCandidateButton::Draw(CSceneContext& context)
{
    // The counts are dispatched after the button's own drawing.
    CToggleButton::Draw(context);
    counts_.Dispatch(context);
}

// A click on an unselected button picks its unit; a click on the selected one reports NoUnit and
// DropPick, which the window acts on in its Update.
void CSupportCandidateButton::OnClick(CSceneContext& context)
{
    CToggleButton::OnClick(context);
    Report(context, unitId_, CSupportWindow::PickUnit);
}

void CSupportCandidateButton::OnClickSelected(CSceneContext& context)
{
    CToggleButton::OnClickSelected(context);
    Report(context, CSupportCandidateButton::NoUnit, CSupportWindow::DropPick);
}

void CSupportCandidateButton::Report(CSceneContext& context, int pickedUnit, int windowState)
{
    // The variable is written before the window's state, so when Update sees PickUnit the unit id
    // is already there.
    dynamic_cast<SLG::CWorld&>(context).GetVariable(SLG::VarListSlot) = pickedUnit;
    if (const CSmartPointer<CNode>& window = GetParent()) window->SetState(windowState);
}

// Every slot is built at its active x; Reset moves the buttons to their side. buttons_ keeps
// pointers to the added children for the slot helpers.
void CSupportWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Label(TitleKey, TitleX, TitleY).GetFont().SetColor(TextColour);
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto button = std::make_unique<CSupportCandidateButton>();
        button->SetPosition(ActiveButtonX[slot], ButtonY);
        button->Build(context);
        buttons_[slot] = &build.Add(std::move(button), FirstButtonKey + slot);
    }
}

// Slots must be filled through ClearSlots and AddCandidate before this runs. Empty slots are
// hidden and inactive, and passive buttons show pressed but cannot be clicked.
void CSupportWindow::Reset(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    SetPosition(active_ ? ActiveX : PassiveX, WindowY);
    selectedSlot_ = -1;
    SetState(NoPick);
    for (int slot = 0; slot < SlotCount; ++slot) {
        CSupportCandidateButton& button = *buttons_[slot];
        const bool filled = button.GetUnitId() >= 0;
        button.SetVisible(filled);
        button.SetActive(filled && active_);
        if (!filled) continue;
        button.SetPosition(active_ ? ActiveButtonX[slot] : PassiveButtonX[slot], ButtonY);
        button.SetState(active_ ? CButton::StateNormal : CButton::StatePressed);
        button.SetActiveSide(active_);
        button.Refresh(world);
    }
}

void CSupportWindow::SetReach(int distance, int heightDifference)
{
    distance_ = distance;
    heightDifference_ = heightDifference;
}

// Empties every slot; AddCandidate then fills the first free one.
void CSupportWindow::ClearSlots()
{
    for (CSupportCandidateButton* button : buttons_) button->SetUnitId(CSupportCandidateButton::NoUnit);
}

bool CSupportWindow::AddCandidate(int unitId)
{
    const int free = FindSlot(CSupportCandidateButton::NoUnit);
    // Returns false once every slot holds a unit. Ids are not checked, so the same unit added
    // twice fills two slots.
    if (free < 0) return false;
    buttons_[free]->SetUnitId(unitId);
    return true;
}

// Returns the first match or -1; searching for NoUnit finds the first free slot.
int CSupportWindow::FindSlot(int unitId) const
{
    for (int slot = 0; slot < SlotCount; ++slot)
        if (buttons_[slot]->GetUnitId() == unitId) return slot;
    return -1;
}

// MarkSlot(-1) deselects every active button. selectedSlot_ is recorded on either side.
void CSupportWindow::MarkSlot(int slot)
{
    selectedSlot_ = slot;
    // Only the active side's buttons change; the passive ones stay pressed.
    if (!active_) return;
    for (int other = 0; other < SlotCount; ++other) {
        CSupportCandidateButton& button = *buttons_[other];
        if (button.GetUnitId() < 0) continue;
        // Only a button that is currently selected is reset, so hover and pressed looks stay
        // untouched.
        if (other == slot) button.SetState(CToggleButton::StateSelected);
        else if (button.GetState() == CToggleButton::StateSelected) button.SetState(CButton::StateNormal);
    }
}

void CSupportWindow::ShowUnitName(int unitId, SLG::CWorld& world)
{
    const SLG::CUnit* unit = world.GetUnit(unitId);
    // A missing unit or face falls back to the dashes.
    const CFace* face = unit != nullptr ? world.GetDatabase().faces.GetFace(unit->status.faceId) : nullptr;
    ShowText(BuiltChild<CTextLabel>(*this, TitleKey), face != nullptr ? face->name : NoSupporterText());
}

const std::string& CSupportWindow::NoSupporterText()
{
    // Built on the first call and returned by reference, so every window shares one string.
    static const std::string text = Sjis("--------");
    return text;
}

} // namespace QLN::Battle
