/*
 * A status sheet of five framed sections, each built from its kind: MakeContent picks the rows,
 * and SectionPlaces places the section. The sheet's Reset asks FindSubject for the subject, hides
 * the sheet when it has no status, and resets every section. Each section then fills its rows from
 * the sheet's stored subject. Rows are the content's keyed children: labels at keys 0 and up, and
 * in the spirit list the cost numbers at keys 6 and up. Rows after the filled ones are hidden.
 */
#include "tactics/status/status_sheet.h"

#include <algorithm>

#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "framework/widgets/id_name_text.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr int SixRows = 6;
constexpr int FourRows = 4;
constexpr int FirstCostKey = 6;

struct Place {
    int x;
    int y;
};
// Indexed by Kind: fund values, abilities and items stacked 74 apart at x 0; spirits and talents
// at x 287.
constexpr Place SectionPlaces[CStatusSection::KindCount] = {{0, 0}, {0, 74}, {0, 148}, {287, 0}, {287, 74}};

// Rows 0 .. filled - 1 shown, the rest up to the grid's last row hidden.
void ShowRows(CCompositeNode& grid, int rowCount, int filled)
{
    for (int row = 0; row < rowCount; ++row) BuiltChild<CTextLabel>(grid, row).SetVisible(row < filled);
}

void ShowName(CCompositeNode& grid, int row, int kind, int id, int value)
{
    auto& label = BuiltChild<CTextLabel>(grid, row);
    SetIdNameText(label, kind, id, value);
    label.UpdateText();
}

// Fills (id, value) rows of one kind of name from the lists in order, as far
// as the grid has rows; answers how many were filled.
int FillNames(CCompositeNode& grid, int rowCount, int kind, std::initializer_list<const std::vector<CIdValue>*> lists)
{
    // One row counter runs across all lists, so a later list continues where the earlier one
    // stopped. A null list is skipped.
    int row = 0;
    for (const std::vector<CIdValue>* list : lists) {
        if (!list) continue;
        for (const CIdValue& entry : *list) {
            // The check comes before each row is shown, so entries past the grid's rows are
            // dropped. For example, six rows and lists of 4 and 5 entries fill 6 rows.
            if (row == rowCount) return row;
            ShowName(grid, row++, kind, entry.id, entry.value);
        }
    }
    return row;
}

// Learned by level, then trained; an ability in both is one entry at the
// higher level, the one the battle counts.
std::vector<CIdValue> HeldAbilities(const StatusSheetSubject& subject)
{
    // Works on a copy, so the status is unchanged. A trained (id 3, 2) over a learned (id 3, 5)
    // keeps 5; a trained id not learned is added at the end.
    std::vector<CIdValue> held = subject.status->abilities;
    if (!subject.trainedTalents) return held;
    for (const CIdValue& trained : *subject.trainedTalents) {
        const auto same = std::find_if(held.begin(), held.end(), [&](const CIdValue& entry) { return entry.id == trained.id; });
        if (same == held.end())
            held.push_back(trained);
        else
            same->value = std::max(same->value, trained.value);
    }
    return held;
}

std::unique_ptr<CNode> MakeContent(int kind)
{
    // KindTalents and any kind not listed get the talent list.
    switch (kind) {
    case CStatusSection::KindFundValues: return std::make_unique<CFundValueList>();
    case CStatusSection::KindAbilities: return std::make_unique<CAbilityNameList>();
    case CStatusSection::KindItems: return std::make_unique<CHeldItemList>();
    case CStatusSection::KindSpirits: return std::make_unique<CSpiritCostList>();
    default: return std::make_unique<CTalentNameList>();
    }
}

} // namespace

void CFundValueList::Fill(const StatusSheetSubject& subject)
{
    const CCharaStatus& status = *subject.status;
    const int values[SixRows] = {status.GetStrength(), status.GetMagic(),   status.GetAvoid(),
                                 status.GetHit(),      status.GetDefence(), status.GetSkill()};
    // Keys 0..5 follow the values array, so the order there decides which frame name each number
    // sits under.
    for (int key = 0; key < SixRows; ++key) BuiltChild<CNumberNode>(*this, key).SetValue(values[key]);
}

void CAbilityNameList::Fill(const StatusSheetSubject& subject)
{
    const std::vector<CIdValue> held = HeldAbilities(subject);
    ShowRows(*this, SixRows, FillNames(*this, SixRows, IdNameAbility, {&held}));
}

void CHeldItemList::Fill(const StatusSheetSubject& subject)
{
    int row = 0;
    for (const CIdValue& item : subject.status->items) {
        // At most four items are shown; each item's value is passed as 0.
        if (row == FourRows) break;
        ShowName(*this, row++, IdNameItem, item.id, 0);
    }
    ShowRows(*this, FourRows, row);
}

void CSpiritCostList::Fill(const StatusSheetSubject& subject)
{
    int row = 0;
    for (const CIdValue& slot : subject.status->spiritSlots) {
        // The first slot with a negative id ends the list, so filled slots after it are not shown.
        if (slot.id < 0) break;
        ShowName(*this, row, IdNameSpirit, slot.id, 0);
        // Each slot's cost goes to key 6 + row: row 2's cost is at key 8.
        BuiltChild<CNumberNode>(*this, FirstCostKey + row).SetValue(slot.value);
        ++row;
    }
    ShowRows(*this, SixRows, row);
    // The cost numbers are hidden like the labels, so the costs after the last slot do not show.
    for (int cost = 0; cost < SixRows; ++cost) BuiltChild<CNumberNode>(*this, FirstCostKey + cost).SetVisible(cost < row);
}

void CTalentNameList::Fill(const StatusSheetSubject& subject)
{
    ShowRows(*this, FourRows, FillNames(*this, FourRows, IdNameAbility, {&subject.status->talents}));
}

CStatusSection::CStatusSection(int kind) : frame_(kind), content_(MakeContent(kind))
{
    // All five content types derive from CStatusContent, so this cast reaches the same object's
    // Fill interface.
    rows_ = dynamic_cast<CStatusContent*>(content_.get());
    SetState(kind);
}

void CStatusSection::OnInit(CSceneContext& context)
{
    // Both children get the section as parent before their own OnInit.
    frame_.SetParent(CSmartPointer<CNode>::Link(this));
    frame_.OnInit(context);
    content_->SetParent(CSmartPointer<CNode>::Link(this));
    dynamic_cast<CCompositeNode&>(*content_).OnInit(context);
}

void CStatusSection::Reset(CSceneContext& context)
{
    auto* sheet = dynamic_cast<CStatusSheet*>(GetParent().get());
    // Without a CStatusSheet parent or a status, Fill is not called and the rows keep what they
    // showed before.
    if (sheet && sheet->GetSubject().status) rows_->Fill(sheet->GetSubject());
}

void CStatusSection::DrawChildren(CSceneContext& context)
{
    frame_.Dispatch(context);
    content_->Dispatch(context);
}

CStatusSheet::CStatusSheet()
{
    // Built in Kind order, so sections_[kind] is the section of that kind.
    for (int kind = 0; kind < CStatusSection::KindCount; ++kind) sections_[kind] = std::make_unique<CStatusSection>(kind);
}

void CStatusSheet::OnInit(CSceneContext& context)
{
    for (int kind = 0; kind < CStatusSection::KindCount; ++kind) {
        CStatusSection& section = *sections_[kind];
        section.SetParent(CSmartPointer<CNode>::Link(this));
        section.OnInit(context);
        // The position is set after the section's OnInit.
        section.SetPosition(SectionPlaces[kind].x, SectionPlaces[kind].y);
    }
}

void CStatusSheet::Reset(CSceneContext& context)
{
    // The subject must be stored before the sections reset, since each section reads it back
    // through GetSubject.
    subject_ = FindSubject(context);
    SetVisible(subject_.status != nullptr);
    // Sections are reset even when the sheet is hidden; with a null status each one leaves its
    // rows as they were.
    for (auto& section : sections_) section->Reset(context);
}

void CStatusSheet::DrawChildren(CSceneContext& context)
{
    for (auto& section : sections_) section->Dispatch(context);
}

} // namespace QLN
