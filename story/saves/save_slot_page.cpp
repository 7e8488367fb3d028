// Building and filling the slot lines of the save list.
#include "story/saves/save_slot_page.h"

#include <cstdio>

#include "database/game_database.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "story/saves/save_load_context.h"
#include "story/saves/save_load_scene.h"

namespace QLN {
namespace {

enum PartKey { NumberKey = 0, NameKey = 1, FirstValueKey = 2 };
constexpr int ValueCount = 6;
constexpr int DigitsGraphic = 225;
constexpr int ValueY = 15;
// The x positions of the six value columns, in the order of Reset's values: hero level, chapter,
// total turns, proficiency, money, points.
constexpr int ValueX[ValueCount] = {163, 228, 319, 400, 487, 558};
constexpr int SlotButtonGraphic = 45;
// Light text: the demo's slot plates are dark.
constexpr int LabelColour = 0xFFFFFF;

} // namespace

// The demo game's own two heroes: the list names the hero the save plays.
const std::array<const char*, 2> HeroFullNames = {"ヴェスター", "リメラ"};

// Hero 0 takes the first name and any other value, negatives included, takes the second, so the
// index never leaves the two entries.
std::string HeroFullName(int hero) { return HeroFullNames[hero == 0 ? 0 : 1]; }

CSaveSlotItem::CSaveSlotItem(int number, CSceneContext& context) : number_(number)
{
    parts_.SetParent(CSmartPointer<CNode>::Link(this));
    CWindowBuilder build(parts_, context);
    build.Layout().AttachButtonSprites(*this, SlotButtonGraphic, 0, 0);
    // The hit rectangle covers the whole line, Width by Height from the item's origin.
    SetHitRect(RECT{0, 0, Width, Height});
    char label[8];
    // Slot 7 is labelled "007."; the eight bytes hold the four characters any number from 1 to 100
    // needs, plus the terminator.
    std::snprintf(label, sizeof label, "%03d.", number);
    CTextLabel& numberLabel = build.Label(NumberKey, 24, 0);
    numberLabel.GetFont().SetColor(LabelColour);
    numberLabel.GetFont().SetText(label);
    numberLabel.UpdateText();
    build.Label(NameKey, 55, 0).GetFont().SetColor(LabelColour);
    for (int value = 0; value < ValueCount; ++value)
        build.Number(FirstValueKey + value, DigitsGraphic, ValueX[value], ValueY);
    // A new line starts out as an empty slot, with dashes and hidden numbers, until Reset fills
    // it.
    ShowLine("--------", false);
}

void CSaveSlotItem::Reset(CSceneContext& context)
{
    const auto* screen = dynamic_cast<const CSaveLoadContext*>(&context);
    const CSaveSummary* summary = screen ? screen->FindSummary(number_) : nullptr;
    if (!summary) {
        // Without a summary, the line shows the damaged-slot text if the scan marked the number as
        // damaged, and dashes otherwise. A context that is not the save screen's is treated as
        // empty.
        ShowLine(screen && screen->IsDamaged(number_) ? "(破損)" : "--------", false);
        return;
    }
    // The chapter is looked up in the scenario list from the summary's current scenario.
    const int chapter = GetGameDatabase(context).scenarios.GetChapterNumber(summary->currentScenario);
    const int values[ValueCount] = {summary->heroLevel, chapter,       summary->totalTurns,
                                    summary->proficiency, summary->money, summary->points};
    for (int value = 0; value < ValueCount; ++value)
        BuiltChild<CNumberNode>(parts_, FirstValueKey + value).SetValue(values[value]);
    ShowLine(HeroFullName(summary->hero), true);
}

void CSaveSlotItem::ShowLine(const std::string& name, bool numbersShown)
{
    CTextLabel& label = BuiltChild<CTextLabel>(parts_, NameKey);
    // The text is converted by Sjis before it is set, and GetShownName returns the converted text.
    label.GetFont().SetText(Sjis(name));
    label.UpdateText();
    for (int value = 0; value < ValueCount; ++value)
        BuiltChild<CNumberNode>(parts_, FirstValueKey + value).SetVisible(numbersShown);
}

const std::string& CSaveSlotItem::GetShownName() { return BuiltChild<CTextLabel>(parts_, NameKey).GetFont().GetText(); }

bool CSaveSlotItem::AreNumbersShown() { return BuiltChild<CNumberNode>(parts_, FirstValueKey).IsVisible(); }

void CSaveSlotItem::Draw(CSceneContext& context)
{
    // The parts are dispatched after the button draws itself, so the number, name and values
    // appear over the plate.
    CButton::Draw(context);
    parts_.Dispatch(context);
}

void CSaveSlotItem::OnEnter(CSceneContext& context)
{
    CButton::OnEnter(context);
    // Hovering stores the slot number in variable 1 before the page is told, so the detail panel
    // reads the right slot.
    context.GetVariable(CSaveLoadContext::VariableSlot) = number_;
    // The page only records the event; its Update passes it on to the scene.
    GetParent()->SetState(CSaveSlotPage::StateSlotEntered);
}

void CSaveSlotItem::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    // The click stores the number as well, which is the slot that ChooseSlot, Save and Load work
    // on.
    context.GetVariable(CSaveLoadContext::VariableSlot) = number_;
    GetParent()->SetState(CSaveSlotPage::StateSlotClicked);
}

CSaveSlotPage::CSaveSlotPage(int page, CSceneContext& context)
{
    for (int slot = 0; slot < SlotsPerPage; ++slot) {
        // Slot numbers start at 1: slot 0 of page 2 is 2 * SlotsPerPage + 1.
        auto item = std::make_unique<CSaveSlotItem>(page * SlotsPerPage + slot + 1, context);
        // Lines are stacked 26 pixels apart, starting at y 42.
        item->SetPosition(0, 42 + 26 * slot);
        AddChild(std::move(item), slot);
    }
}

void CSaveSlotPage::Update(CSceneContext& context)
{
    // A hover becomes StateShowDetails on the scene and a click becomes StateSlotChosen.
    if (GetState() == StateSlotEntered) GetParent()->SetState(CSaveLoadScene::StateShowDetails);
    else if (GetState() == StateSlotClicked) GetParent()->SetState(CSaveLoadScene::StateSlotChosen);
    // The page goes back to idle every frame, so each event is passed on only once.
    SetState(StateIdle);
}

} // namespace QLN
