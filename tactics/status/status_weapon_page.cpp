// The weapon page's rows and the weapon actions they are filled from.
#include "tactics/status/status_weapon_page.h"

#include "database/game_database.h"
#include "database/weapon_facts.h"
#include "framework/windows/weapon_caption_panel.h"
#include "framework/windows/weapon_effect_window.h"
#include "framework/windows/weapon_info_window.h"
#include "framework/windows/weapon_list_frame.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

// The caption panel and every effect window share this y, so the effect windows sit in the
// caption's area.
constexpr int CaptionY = 149;
constexpr int FirstRowY = 14;
// Rows for keys 2 to 6 land at y 14, 40, 66, 92 and 118.
constexpr int RowPitch = 26;
constexpr int EffectX = 2;

// A row hands its key to the page through the context's value stack.
class CStatusWeaponRow : public CWeaponInfoWindow {
protected:
    // Each hover leaves one key on the value stack; the page's Update pops it in the same pass,
    // since Dispatch runs the children before the page.
    void OnHover(CSceneContext& context) override
    {
        context.PushValue(GetKey());
        SetState(EventNone);
    }
    // A click only returns the row to EventNone; the row starts nothing on click.
    void OnClick(CSceneContext& context) override { SetState(EventNone); }
};

bool IsCollaboration(int kind) { return kind == WeaponKind::FIGHT_COLLAB || kind == WeaponKind::MAGIC_COLLAB; }

} // namespace

// Fills the map entry in place: a missing id gets a new action through operator[], while an
// existing entry is overwritten field by field.
CWeaponAction* BuildWeaponAction(WeaponActionMap& actions, int weaponId, const CUnitStatus& status,
                                 CSceneContext& context)
{
    const CWeapon* record = GetGameDatabase(context).weapons.Find(weaponId);
    // Returning here leaves the map untouched, so unknown and collaboration ids get no entry at
    // all.
    if (!record || IsCollaboration(record->kind)) return nullptr;
    // References into a std::map stay valid when later ids are inserted, so the pointer returned
    // below survives the other rows' builds.
    std::unique_ptr<CWeaponAction>& entry = actions[weaponId];
    if (!entry) entry = std::make_unique<CWeaponAction>();
    entry->weaponId = weaponId;
    entry->weapon.CopyFrom(*record);
    // A record with no ammunition (0) leaves ammunitionLeft as the entry already had it.
    if (record->ammunition > 0) entry->ammunitionLeft = record->ammunition;
    // The base attack from the record is combined through SaturatedSum with the bonus for the
    // weapon's upgrade class at the status's upgrade level.
    entry->weapon.attack =
        SaturatedSum(record->attack, WeaponUpgradeBonus(record->upgradeClass, status.weaponUpgradeLevel));
    return entry.get();
}

void ClearWeaponActions(WeaponActionMap& actions) { actions.clear(); }

void CStatusWeaponPage::Dispatch(CSceneContext& context)
{
    // Records the value-stack depth before the rows run, so Update pops only what the rows pushed
    // during this pass.
    stackDepth_ = context.CountValues();
    DispatchChildrenFirst(context);
}

void CStatusWeaponPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    auto& listFrame = build.Add(std::make_unique<CWeaponListFrame>(0), KeyListFrame);
    listFrame.OnInit(context);
    auto& caption = build.Add(std::make_unique<CWeaponCaptionPanel>(), KeyCaption);
    caption.OnInit(context);
    caption.SetPosition(0, CaptionY);
    // The switch is owned as a child; effects_ only points at it, and HideRowsFrom and Update rely
    // on it being set here.
    effects_ = &build.Add(std::make_unique<CStateSwitch>(), KeyEffects);
    for (int key = KeyFirstRow; key <= KeyLastRow; ++key) {
        auto row = std::make_unique<CStatusWeaponRow>();
        // The row is linked to the page before its own OnInit runs.
        row->SetParent(CSmartPointer<CNode>::Link(this));
        row->OnInit(context);
        row->SetPosition(0, FirstRowY + RowPitch * (key - KeyFirstRow));
        build.Add(std::move(row), key);
        auto effect = std::make_unique<CWeaponEffectWindow>();
        effect->OnInit(context);
        effect->SetPosition(EffectX, CaptionY);
        // Effect windows are indexed 0 to 4 by key - KeyFirstRow, the mapping that ShowRows,
        // HideRowsFrom and Update use to pair a row with its effect window.
        effects_->AddChild(std::move(effect), key - KeyFirstRow);
    }
}

void CStatusWeaponPage::Reset(CSceneContext& context)
{
    const CUnitStatus* status = FindShownStatus(context);
    // The base page never has a status, so every row stays hidden unless a subclass supplies one.
    if (status) ShowRows(*status, context);
    else HideRowsFrom(KeyFirstRow);
}

void CStatusWeaponPage::ShowRows(const CUnitStatus& status, CSceneContext& context)
{
    // The local map holds the actions the base page builds; they are deleted at the end of this
    // call, after the rows have copied their facts.
    WeaponActionMap actions;
    int key = KeyFirstRow;
    for (int weaponId : status.weaponIds) {
        // At most five entries take rows; with eight valid entries, the last three are never
        // looked at.
        if (key > KeyLastRow) break;
        const CWeaponAction* action = FindWeaponAction(actions, weaponId, status, context);
        // The key advances only for filled rows, so skipped entries leave no gap: for entries A,
        // B(collaboration), C the rows show A then C.
        if (!action) continue;
        const WeaponFacts facts = ToWeaponFacts(action->weapon);
        auto& row = BuiltChild<CWeaponInfoWindow>(*this, key);
        row.SetActive(true);
        row.SetVisible(true);
        row.SetWeapon(facts, context, true);
        // A dynamic_cast to a reference throws std::bad_cast if the child is not an effect window;
        // OnInit puts one at every index.
        auto& effect = dynamic_cast<CWeaponEffectWindow&>(*effects_->GetChild(key - KeyFirstRow));
        effect.SetWeapon(facts, context, status.GetEn(), status.morale, action->ammunitionLeft, false);
        effect.SetVisible(true);
        ++key;
    }
    // Hides whatever rows this status left unused; after five filled rows the key is 7 and nothing
    // is hidden.
    HideRowsFrom(key);
    ClearWeaponActions(actions);
}

void CStatusWeaponPage::HideRowsFrom(int key)
{
    // Each row from key on is deactivated and hidden, together with its effect window at the same
    // index.
    for (; key <= KeyLastRow; ++key) {
        CNode& row = BuiltChild<CNode>(*this, key);
        row.SetActive(false);
        row.SetVisible(false);
        effects_->GetChild(key - KeyFirstRow)->SetVisible(false);
    }
}

void CStatusWeaponPage::Update(CSceneContext& context)
{
    // Values are popped newest first, so when several keys were pushed the state left is that of
    // the oldest key above the recorded depth; for example, a recorded depth of 3 and a pushed 4
    // select effect window 2.
    while (context.CountValues() > stackDepth_) {
        const int key = context.TopValue();
        context.PopValue();
        // Values outside the row keys are popped and dropped as well.
        if (key >= KeyFirstRow && key <= KeyLastRow) effects_->SetState(key - KeyFirstRow);
    }
}

} // namespace QLN
