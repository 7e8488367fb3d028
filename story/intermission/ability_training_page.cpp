// The ability training page, its talent slots and its grid entries.
#include "story/intermission/ability_training_page.h"

#include <algorithm>

#include "database/game_database.h"
#include "framework/widgets/id_name_text.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/training_page.h"

namespace QLN {
namespace {

// The slot and entry graphics are taken from the page's layout through AttachButtonSprites.
constexpr int SlotGraphic = 43;
constexpr int EntryGraphic = 44;
// A slot's whole plate answers, up to where the next slot's begins.
constexpr RECT SlotHitRect{0, 0, 84, 20};
// 15 pixels high against a pitch of 18, so neighbouring entries leave a 3-pixel gap that answers
// to neither.
constexpr RECT EntryHitRect{0, 0, 130, 15};
// Entry index i sits in column i / 6, at x EntryColumns[i / 6] and y 63 + 18 * (i % 6). For
// example, index 8 lands in column 1 at x 142 and row 2 at y 99.
constexpr int EntriesPerColumn = 6;
constexpr int EntryColumns[] = {14, 142, 265};
constexpr int FirstEntryY = 63;
constexpr int EntryPitch = 18;
// The plates are low, and a slot holds no more than 84 pixels: a name in
// the labels' usual size would sit on a plate's lower rim, and カウンター1
// run into a slot's end. The smaller size reads better in the gothic face.
constexpr int NameSize = 12;

// The grid, key 9 onwards, column by column.
constexpr int EntryAbilities[] = {3, 4, 5, 6, 7, 12, 18, 19, 20, 13, 8, 9, 14, 15, 16, 17, 10, 11};

// The abilities with levels: the skill level that bounds them and the last
// level the price list covers.
struct LevelledAbility {
    int abilityId;
    int skillIndex;
    int lastPricedLevel;
};
// For example, ability 5 is bounded by skillLevels[2] and by level 4, whichever is lower.
constexpr LevelledAbility LevelledAbilities[] = {{3, 0, 9}, {4, 1, 9}, {5, 2, 4}, {6, 3, 4}, {18, 4, 9}};

// A linear search that returns nullptr for an ability without levels, which the page treats as
// bought once.
const LevelledAbility* FindLevelled(int abilityId)
{
    for (const LevelledAbility& ability : LevelledAbilities) {
        if (ability.abilityId == abilityId) return &ability;
    }
    return nullptr;
}

// Returns the value of the first trained talent with that id, or 0 when none matches.
int TrainedLevel(const CUnitStatus& status, int abilityId)
{
    for (const CIdValue& talent : status.trainedTalents) {
        if (talent.id == abilityId) return talent.value;
    }
    return 0;
}

// The level the unit holds: learned by level or trained, whichever is
// higher, as the battle counts it. The shop offers the level above.
int HeldLevel(const CUnitStatus& status, int abilityId)
{
    // The 0 floors the result, so a negative talent level still gives 0.
    return std::max({TrainedLevel(status, abilityId), status.GetTalentLevel(abilityId), 0});
}

} // namespace

// The inverse of AbilityOfEntryKey. For example, ability 12 at index 5 gives KeyFirstEntry + 5,
// and an ability not in the grid gives -1.
int AbilityEntryKey(int abilityId)
{
    const auto* found = std::find(std::begin(EntryAbilities), std::end(EntryAbilities), abilityId);
    return found == std::end(EntryAbilities) ? -1 : CAbilityTrainingPage::KeyFirstEntry + static_cast<int>(found - std::begin(EntryAbilities));
}

int AbilityOfEntryKey(int key)
{
    const int index = key - CAbilityTrainingPage::KeyFirstEntry;
    // Keys outside the grid give -1, which leaves the entry without an ability.
    return index >= 0 && index < static_cast<int>(std::size(EntryAbilities)) ? EntryAbilities[index] : -1;
}

// The name stands inside the plate, as the grid entries' names do.
void CTalentSlotButton::Build(CWindowBuilder& build)
{
    // The label is linked to the button as its parent so it is dispatched along with it in Draw.
    label_.SetParent(CSmartPointer<CNode>::Link(this));
    label_.SetPosition(10, 2);
    label_.GetFont().SetFace(CFontSettings::GothicFace);
    label_.GetFont().SetSize(NameSize);
}

void CTalentSlotButton::Reset(CSceneContext& context)
{
    SetState(StateNormal);
    // A negative level marks an empty slot, whose label is blanked.
    if (level < 0) label_.GetFont().SetText("");
    else SetIdNameText(label_, IdNameAbility, abilityId, level);
    label_.UpdateText();
}

void CTalentSlotButton::Draw(CSceneContext& context)
{
    CToggleButton::Draw(context);
    label_.Dispatch(context);
}

void CTalentSlotButton::OnClick(CSceneContext& context)
{
    CToggleButton::OnClick(context);
    // Clicking an unselected button reports its own key. Clicking it again while selected reports
    // -1, clearing the choice.
    Report(context, GetKey());
}

void CTalentSlotButton::OnClickSelected(CSceneContext& context)
{
    CToggleButton::OnClickSelected(context);
    Report(context, -1);
}

void CTalentSlotButton::Report(CSceneContext& context, int selected)
{
    context.GetVariable(SelectionVariable()) = selected;
    // The virtual SelectionVariable and PageState make an entry button report into VariableEntry
    // and StateEntry, while a slot reports into VariableSlot and StateSlot. The page reads the
    // variable in its next Update.
    if (CNode* page = GetParent().get()) page->SetState(PageState());
}

int CTalentSlotButton::SelectionVariable() const { return CAbilityTrainingPage::VariableSlot; }
int CTalentSlotButton::PageState() const { return CAbilityTrainingPage::StateSlot; }
int CAbilityEntryButton::SelectionVariable() const { return CAbilityTrainingPage::VariableEntry; }
int CAbilityEntryButton::PageState() const { return CAbilityTrainingPage::StateEntry; }

void CAbilityEntryButton::Build(CWindowBuilder& build)
{
    CTalentSlotButton::Build(build);
    price_.SetParent(CSmartPointer<CNode>::Link(this));
    // Face state 0 shows the remaining digits and state 1 the warning digits, matching the states
    // set in Reset.
    build.AddFaces(price_, 109, 13, {{0, Training::RemainingDigits}, {1, Training::WarningDigits}});
}

void CAbilityEntryButton::Reset(CSceneContext& context)
{
    SetState(StateNormal);
    // Unlike a slot, the name is set even when the level is -1.
    SetIdNameText(label_, IdNameAbility, abilityId, level);
    label_.UpdateText();
    const int price = GetGameDatabase(context).abilities.GetValue(abilityId, level);
    price_.SetValue(price);
    // The warning face is shown when there is nothing to buy (level -1) or when the campaign's
    // points fall below the price.
    price_.SetState(level < 0 || Training::Campaign(context).summary.points < price ? 1 : 0);
}

void CAbilityEntryButton::Draw(CSceneContext& context)
{
    CTalentSlotButton::Draw(context);
    price_.Dispatch(context);
}

// A negative price is clamped to 0 for paying and for the remaining count.
int CAbilityEntryButton::GetPayablePrice() const { return std::max(0, price_.GetValue()); }

void CAbilityTrainingPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 145, 6, 0);
    for (int key = KeyFirstSlot; key <= KeyLastSlot; ++key) {
        auto slot = std::make_unique<CTalentSlotButton>();
        slot->SetHitRect(SlotHitRect);
        // Slot x is 15 + 84 * (key - KeyFirstSlot); for example, the third slot is at x 183. The
        // spacing matches the 84-pixel hit width.
        build.Layout().AttachButtonSprites(*slot, SlotGraphic, 15 + 84 * (key - KeyFirstSlot), 19);
        build.Add(std::move(slot), key).Build(build);
    }
    build.Sprite(7, 84, 0, 44);
    build.Sprite(8, 146, 6, 44);
    for (int key = KeyFirstEntry; key <= KeyLastEntry; ++key) {
        const int index = key - KeyFirstEntry;
        auto entry = std::make_unique<CAbilityEntryButton>();
        entry->SetHitRect(EntryHitRect);
        entry->abilityId = AbilityOfEntryKey(key);
        build.Layout().AttachButtonSprites(*entry, EntryGraphic, EntryColumns[index / EntriesPerColumn],
                                           FirstEntryY + EntryPitch * (index % EntriesPerColumn));
        build.Add(std::move(entry), key).Build(build);
    }
    build.Sprite(27, 147, 402, 56);
    build.NumberSwitch(KeyPrice, 512, 86, {{0, Training::RemainingDigits}, {1, Training::WarningDigits}});
    build.Sprite(29, 133, 354, 198);
    build.NumberSwitch(KeyRemaining, 460, 212, {{0, Training::RemainingDigits}, {1, Training::WarningDigits}});
    build.ResultButton(KeyConfirm, 30, 513, 194, RECT{0, 0, 37, 23}).SetClickCode(StateConfirm);
}

CTalentSlotButton* CAbilityTrainingPage::FindSlot(int key)
{
    // The range check comes before FindChild, so -1 or any other key outside the slots gives
    // nullptr, which callers read as no selection.
    return key >= KeyFirstSlot && key <= KeyLastSlot ? dynamic_cast<CTalentSlotButton*>(FindChild(key)) : nullptr;
}

CAbilityEntryButton* CAbilityTrainingPage::FindEntry(int key)
{
    return key >= KeyFirstEntry && key <= KeyLastEntry ? dynamic_cast<CAbilityEntryButton*>(FindChild(key)) : nullptr;
}

void CAbilityTrainingPage::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateConfirm:
        // A failed Commit skips the Reset, but the state still returns to idle below, so the
        // confirm is not retried.
        if (Commit(context)) Reset(context);
        break;
    case StateEntry: SelectEntry(context); break;
    case StateSlot: SelectSlot(context); break;
    // The idle state returns without calling SetState.
    default: return;
    }
    SetState(StateIdle);
}

void CAbilityTrainingPage::Reset(CSceneContext& context)
{
    SetState(StateIdle);
    selectedEntry_ = selectedSlot_ = -1;
    // Both the page's own selections and the context variables the buttons write are cleared, so a
    // stale click cannot reach Commit.
    context.GetVariable(VariableEntry) = context.GetVariable(VariableSlot) = -1;
    const CPartyMember* member = Training::SelectedMember(context);
    for (int key = KeyFirstEntry; key <= KeyLastEntry; ++key) {
        CAbilityEntryButton& entry = *FindEntry(key);
        entry.SetState(0);
        Training::ShowButton(entry, member != nullptr);
        if (!member) continue;
        // Levels are set here, before FillSlots, because FillSlots' MarkOwned overwrites owned
        // unlevelled entries with -1. The entries' Reset runs after both, so labels and prices
        // show the final levels.
        if (FindLevelled(entry.abilityId)) SetNextLevel(member->status, entry);
        else entry.level = 0;
    }
    if (member) FillSlots(context, member->status);
    else FillSlots(context, CUnitStatus{});
    for (int key = KeyFirstEntry; key <= KeyLastEntry; ++key) FindEntry(key)->Reset(context);
    Training::ShowButton(*FindChild(KeyConfirm), member != nullptr);
    ShowChoice(context);
}

void CAbilityTrainingPage::SetNextLevel(const CUnitStatus& status, CAbilityEntryButton& entry)
{
    const LevelledAbility& ability = *FindLevelled(entry.abilityId);
    const int owned = HeldLevel(status, entry.abilityId);
    // For example, with a skill level of 3 and a last priced level of 9, the maximum is 3. A held
    // level of 2 offers level 3, while a held level of 3 gives -1 and disables the entry.
    const int maximum = std::min(status.skillLevels[ability.skillIndex], ability.lastPricedLevel);
    if (owned < maximum) {
        entry.level = owned + 1;
        return;
    }
    entry.level = -1;
    entry.SetActive(false);
}

void CAbilityTrainingPage::MarkOwned(const CIdValue& talent)
{
    // Levelled abilities are skipped here; SetNextLevel alone decides them, so they can keep
    // rising.
    if (FindLevelled(talent.id)) return;
    if (CAbilityEntryButton* entry = FindEntry(AbilityEntryKey(talent.id))) {
        entry->level = -1;
        entry->SetActive(false);
    }
}

// The slots show at most six talents: by nature first, then trained; only
// a full set lets a trained one be chosen for replacing.
void CAbilityTrainingPage::FillSlots(CSceneContext& context, const CUnitStatus& status)
{
    // full counts natural and trained talents together. Natural talents fill the first slots, so a
    // trained talent can be chosen for replacement only when no slot is free.
    const bool full = status.talents.size() + status.trainedTalents.size() >= SlotCount;
    int key = KeyFirstSlot;
    auto fill = [&](const std::vector<CIdValue>& talents, bool clickable) {
        for (const CIdValue& talent : talents) {
            MarkOwned(talent);
            // Talents beyond the last slot are still marked as owned, but they are not shown.
            if (key > KeyLastSlot) continue;
            CTalentSlotButton& slot = *FindSlot(key++);
            slot.abilityId = talent.id;
            slot.level = talent.value;
            // Natural talents are never clickable. Trained ones are clickable only when the set is
            // full.
            slot.SetActive(clickable);
            slot.Reset(context);
        }
    };
    fill(status.talents, false);
    fill(status.trainedTalents, full);
    // One learned by level is held as well, though it takes no slot.
    for (const CIdValue& learned : status.abilities) MarkOwned(learned);
    // The slots left over are cleared to ability -1 and level -1 and made inactive.
    for (; key <= KeyLastSlot; ++key) {
        CTalentSlotButton& slot = *FindSlot(key);
        slot.abilityId = -1;
        slot.level = -1;
        slot.SetActive(false);
        slot.Reset(context);
    }
}

void CAbilityTrainingPage::ShowChoice(CSceneContext& context)
{
    // With no selection, FindEntry(-1) gives nullptr, which hides the price and shows the
    // remaining count as the points minus 0.
    const CAbilityEntryButton* entry = FindEntry(selectedEntry_);
    CNumberSwitch& price = BuiltChild<CNumberSwitch>(*this, KeyPrice);
    price.SetVisible(entry != nullptr);
    if (entry) {
        price.SetValue(entry->GetPrice().GetValue());
        price.SetState(entry->GetPrice().GetState());
    }
    Training::ShowRemaining(BuiltChild<CNumberSwitch>(*this, KeyRemaining), Training::Campaign(context).summary.points,
                            entry ? entry->GetPayablePrice() : 0);
}

void CAbilityTrainingPage::SelectEntry(CSceneContext& context)
{
    const int clicked = context.GetVariable(VariableEntry);
    // A repeat of the current choice does nothing. A deselect arrives as -1 and so still differs
    // from the current choice.
    if (clicked == selectedEntry_) return;
    if (CAbilityEntryButton* previous = FindEntry(selectedEntry_)) previous->SetState(0);
    selectedEntry_ = clicked;
    ShowChoice(context);
}

void CAbilityTrainingPage::SelectSlot(CSceneContext& context)
{
    const int clicked = context.GetVariable(VariableSlot);
    if (clicked == selectedSlot_) return;
    if (CTalentSlotButton* previous = FindSlot(selectedSlot_)) previous->SetState(0);
    selectedSlot_ = clicked;
}

bool CAbilityTrainingPage::Commit(CSceneContext& context)
{
    // The remaining count shown by ShowChoice already accounts for the selected price, so an
    // overspent count refuses the purchase.
    if (Training::IsOverspent(BuiltChild<CNumberSwitch>(*this, KeyRemaining))) return false;
    const CAbilityEntryButton* entry = FindEntry(context.GetVariable(VariableEntry));
    if (!entry || entry->level < 0 || Training::IsOverspent(entry->GetPrice())) {
        return false;
    }
    CPartyMember* member = Training::SelectedMember(context);
    if (!member) return false;
    CCharaProgress* progress = Training::ProgressToWrite(context, member->status);
    // Learn changes the status only when it returns true. A refusal therefore leaves the status,
    // the progress record and the points as they were.
    if (!progress || !Learn(member->status, *entry, context.GetVariable(VariableSlot))) return false;
    // The progress record copies the training only after the status has been updated, and the
    // points are paid only after that.
    progress->TakeTrainingFromUnit(member->status);
    Training::Pay(Training::Campaign(context).summary.points, entry->GetPayablePrice());
    Training::RefreshPoints(context);
    Training::RefreshSheet(context);
    return true;
}

// An ability already trained rises in place, so the list never holds an id
// twice; a new one takes the selected trained slot, or a free one.
bool CAbilityTrainingPage::Learn(CUnitStatus& status, const CAbilityEntryButton& entry, int slotKey)
{
    const CTalentSlotButton* slot = slotKey >= 0 ? FindSlot(slotKey) : nullptr;
    // A selected slot that cannot be found, or one already holding this ability, refuses the
    // purchase.
    if (slotKey >= 0 && (!slot || slot->abilityId == entry.abilityId)) return false;
    // This check comes before the slot is used, so raising an already trained ability ignores any
    // selected slot.
    if (status.HasTrainedTalent(entry.abilityId)) {
        status.SetTrainedTalent(entry.abilityId, entry.level);
        return true;
    }
    if (slot) {
        status.ReplaceTrainedTalent(slot->abilityId, entry.abilityId, entry.level);
        return true;
    }
    // With no slot selected and no free slot left, the purchase is refused.
    if (status.talents.size() + status.trainedTalents.size() >= SlotCount) return false;
    status.SetTrainedTalent(entry.abilityId, entry.level);
    return true;
}

} // namespace QLN
