// The two visits' steps and the state machine that plays them.
#include "tests/e2e/intermission_script.h"

#include <algorithm>
#include <iterator>

#include "database/ability_effects.h"
#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_factory.h"
#include "framework/scene_manager.h"
#include "framework/widgets/fade_layer.h"
#include "framework/widgets/state_switch.h"
#include "story/intermission/ability_training_page.h"
#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/intermission_scene.h"
#include "story/intermission/item_equip_page.h"
#include "story/intermission/item_screen.h"
#include "story/intermission/item_transfer_page.h"
#include "story/intermission/money_training_page.h"
#include "story/intermission/point_training_page.h"
#include "story/intermission/training_screen.h"
#include "story/intermission/weapon_upgrade_page.h"
#include "story/saves/save_load_choice_window.h"
#include "story/saves/save_load_context.h"
#include "story/saves/save_load_scene.h"
#include "tactics/lists/unit_list_page.h"

namespace QLN::Testing {
namespace {

// The demo's one item, カリン豆, the stock the steps move.
constexpr int BeanItemId = 0;
// A click is a move, a press and a release over three frames; its effect is
// looked for once the release has been read.
constexpr int ClickSettleFrames = 6;
// A step waits this long for its screen to take clicks, and again for its
// effect: fades and a load take a few dozen frames.
constexpr int StepCapFrames = 300;

using Path = std::vector<int>;

// Each path is a chain of child keys that FindNode follows from a root node. MenuPath reaches the
// state manager holding the intermission's current menu, and the others extend it down to the
// character pages, the training screen and the item screen's pages.
const Path MenuPath{CIntermissionScene::MenuCacheKey};
const Path CharacterPagesPath{CIntermissionScene::MenuCacheKey, CIntermissionSubMenu::PagesKey};
const Path TrainingPath{CIntermissionScene::MenuCacheKey, CIntermissionSubMenu::PagesKey, CIntermissionSubMenu::PageTraining};
const Path ItemPagesPath{CIntermissionScene::MenuCacheKey, CIntermissionSubMenu::PagesKey, CIntermissionSubMenu::PageItems,
                         CItemScreen::KeyPages};

// The prefix is taken by value, so the shared path constants are never changed. For example,
// Join({5}, {2, 7}) gives {5, 2, 7}.
Path Join(Path path, std::initializer_list<int> more)
{
    path.insert(path.end(), more);
    return path;
}

Path TrainingPagePath(int page) { return Join(TrainingPath, {CTrainingScreen::KeyPages, page}); }
Path EquipPath() { return Join(ItemPagesPath, {CItemScreen::PageEquip}); }

CNode* Find(CNode* from, const Path& path) { return from ? FindNode(*from, std::span<const int>(path)) : nullptr; }

// -1 when the node is missing.
int StateOf(CNode* from, const Path& path)
{
    const CNode* node = Find(from, path);
    return node ? node->GetState() : -1;
}

// Reads the value of either of the two number-display node kinds. Any other node, or a missing
// one, gives -1, which the checks then report as a mismatch.
int NumberOf(CNode* from, const Path& path)
{
    const CNode* node = Find(from, path);
    if (const auto* number = dynamic_cast<const CNumberNode*>(node)) return number->GetValue();
    if (const auto* shown = dynamic_cast<const CNumberSwitch*>(node)) return shown->GetValue();
    return -1;
}

// The menu in the intermission's cache: the main menu or the character menu.
int MenuShown(const ScriptView& view)
{
    // Only a CStateManager with a current entry counts. An empty manager gives -1, the same as a
    // missing one.
    const auto* menus = dynamic_cast<const CStateManager*>(Find(view.intermission, MenuPath));
    return menus && !menus->IsEmpty() ? menus->GetCurrentType() : -1;
}

// A missing key gives -1, so a check against a real key value fails with a message such as "chosen
// slot -1, expected ...".
int Variable(const CSceneContext& context, int key)
{
    const auto found = context.GetVariables().find(key);
    return found == context.GetVariables().end() ? -1 : found->second;
}

// A position outside the party list gives -1. Steps store this in member_, and Expected only
// checks the shown member while member_ is 0 or more.
int PartyAt(const ScriptView& view, int position)
{
    const std::vector<int>& list = view.party->partyList;
    return position >= 0 && position < static_cast<int>(list.size()) ? list[position] : -1;
}

const CPartyStatus* StatusOf(const ScriptView& view, int characterId)
{
    const CPartyMember* member = view.party->FindMember(characterId);
    return member ? &member->status : nullptr;
}

// An unknown character also gives -1, the same value AddTakeOut expects once a slot has been
// emptied.
int ItemInSlot(const ScriptView& view, int characterId, int slot)
{
    const CPartyStatus* status = StatusOf(view, characterId);
    return status ? status->GetItemInSlot(slot) : -1;
}

// The stock list's row of the bean: the item kinds are listed by id.
int BeanRow(const ScriptView& view)
{
    // The row is the number of entries iterated before the bean's entry. If the bean has the
    // lowest id it is row 0; with no bean entry at all the row is -1.
    const auto& entries = view.party->GetItemEntries();
    const auto found = entries.find(BeanItemId);
    return found == entries.end() ? -1 : static_cast<int>(std::distance(entries.begin(), found));
}

// The money flag picks the campaign summary's money, otherwise its points. Both the prepared and
// the confirmed checks read the purse through this.
int64_t Purse(const ScriptView& view, bool money)
{
    const CSaveSummary& summary = view.database->campaign.summary;
    return money ? summary.money : summary.points;
}

// A training page's total, remainder and confirm button; the ability page
// shows its total beside the chosen entry instead (-1).
struct PurchaseKeys {
    int total;
    int remaining;
    int confirm;
};

// The default branch serves the weapons page, the only other page bought on. It puts the weapon
// price key where the other pages have their total.
PurchaseKeys PurchaseKeysOf(int page)
{
    switch (page) {
    case CTrainingScreen::PagePoints:
        return {CPointTrainingPage::KeyTotal, CPointTrainingPage::KeyRemaining, CPointTrainingPage::KeyConfirmButton};
    case CTrainingScreen::PageMoney:
        return {CMoneyTrainingPage::KeyTotal, CMoneyTrainingPage::KeyRemaining, CMoneyTrainingPage::KeyConfirmButton};
    case CTrainingScreen::PageAbilities: return {-1, CAbilityTrainingPage::KeyRemaining, CAbilityTrainingPage::KeyConfirm};
    default: return {CWeaponUpgradePage::KeyPrice, CWeaponUpgradePage::KeyRemaining, CWeaponUpgradePage::KeyConfirmButton};
    }
}

// An empty string means a match; otherwise the message reads like "money 700, expected 1000".
// Checks chain these and report the first non-empty one.
std::string Differs(const std::string& what, int64_t seen, int64_t expected)
{
    return seen == expected ? "" : what + " " + std::to_string(seen) + ", expected " + std::to_string(expected);
}

} // namespace

// The step closures capture this, so a copy of the script would still read and update the
// original's fields. The intermission node is held by reference and must outlive the script.
CIntermissionScript::CIntermissionScript(Visit visit, CNode& intermission) : intermission_(intermission)
{
    if (visit == Visit::First) AddFirstVisit();
    else AddSecondVisit();
}

// The hero alone: one purchase on each training page, a bean into slot 0,
// then a save into the empty slot 1 and its load.
void CIntermissionScript::AddFirstVisit()
{
    // Steps run in the order they are pushed. The character menu for position 0 has to be open
    // before the training tab exists to be clicked.
    AddOpenMember(0);
    AddTab("養成", CIntermissionSubMenu::TrainingTabKey, CIntermissionSubMenu::PageTraining);
    // Each row gives a purchase's page and tab key, and the key path below the page of the control
    // that stages the purchase. Its money flag says which purse the confirm must draw from.
    const struct {
        const char* what;
        int page;
        int tab;
        Path change;
        bool money;
    } purchases[] = {
        {"strength", CTrainingScreen::PagePoints, CTrainingScreen::KeyPointsTab,
         {CPointTrainingPage::KeyFirstRow, CFundTrainingRow::KeyPlus}, false},
        {"hp", CTrainingScreen::PageMoney, CTrainingScreen::KeyMoneyTab,
         {CMoneyTrainingPage::KeyFirstRow + static_cast<int>(StatLevelHp), CStatLevelRow::KeyPlus}, true},
        {"counter", CTrainingScreen::PageAbilities, CTrainingScreen::KeyAbilitiesTab, {AbilityEntryKey(Ability::COUNTER)}, false},
        {"weapon", CTrainingScreen::PageWeapons, CTrainingScreen::KeyWeaponsTab, {CWeaponUpgradePage::KeyPlus}, true},
    };
    // Each purchase adds one tab step plus a prepared and a confirmed step, so the four rows add
    // twelve steps.
    for (const auto& purchase : purchases) {
        AddTrainingTab(purchase.what, purchase.tab, purchase.page);
        AddPurchase(purchase.what, purchase.page, purchase.change, purchase.money);
    }
    AddTab("アイテム", CIntermissionSubMenu::ItemsTabKey, CIntermissionSubMenu::PageItems);
    // Expects a free bean. Its before hook lowers beanFree_ only when slot 0 does not already hold
    // one.
    AddEquip(0);
    AddCloseMenu();
    AddSaveAndLoad();
    AddNextChapter();
}

// The whole party: stepping through it, both beans on the hero, then one
// taken by the second member through the transfer page and put back.
void CIntermissionScript::AddSecondVisit()
{
    // Opens the member at position 2, goes ▶ to position 3, then ◀ three times back to position 0.
    // Each click records the member it should select, so Expected checks the selection after every
    // step.
    AddOpenMember(2);
    AddStepMember("▶", CIntermissionSubMenu::NextKey, 3);
    for (const int position : {2, 1, 0}) AddStepMember("◀", CIntermissionSubMenu::PreviousKey, position);
    AddTab("アイテム", CIntermissionSubMenu::ItemsTabKey, CIntermissionSubMenu::PageItems);
    // Both equips go on the member at position 0. The ▶ after them selects position 1, and its
    // put-in is expected to go through the transfer page.
    AddEquip(0);
    AddEquip(1);
    AddStepMember("▶", CIntermissionSubMenu::NextKey, 1);
    AddTransfer();
    // Empties that member's slot 0. The before hook counts the freed bean as free again.
    AddTakeOut(0);
    AddCloseMenu();
    AddNextChapter();
}

// A step holds a name, the root scene it needs, a target path builder, an optional before hook run
// just as the click is sent, and a check that returns "" on success. Here the target is the
// member's entry on the first page of the party list; position is 0-based while the step name is
// 1-based.
void CIntermissionScript::AddOpenMember(int position)
{
    steps_.push_back({"open party member " + std::to_string(position + 1), SceneIntermission,
                      [position](const ScriptView&) {
                          return Join(MenuPath, {CIntermissionMainMenu::PartyListKey, CUnitListPage::PagesKey, 0, position});
                      },
                      [this, position](const ScriptView& view) { member_ = PartyAt(view, position); },
                      [this](const ScriptView& view) {
                          return OrExpected(Differs("menu", MenuShown(view), CIntermissionMenuFactory::CharacterMenu), view);
                      }});
}

// The expected member is read from the party list at click time. A party with no entry at that
// position gives -1, which turns the member check off.
void CIntermissionScript::AddStepMember(const std::string& name, int buttonKey, int position)
{
    steps_.push_back({name + " to party member " + std::to_string(position + 1), SceneIntermission,
                      [buttonKey](const ScriptView&) { return Join(MenuPath, {buttonKey}); },
                      [this, position](const ScriptView& view) { member_ = PartyAt(view, position); },
                      [this](const ScriptView& view) { return Expected(view); }});
}

void CIntermissionScript::AddTab(const std::string& name, int tabKey, int page)
{
    // There is no before hook, because a tab change touches neither member_ nor the bean counts.
    // The check waits until the character pages' switch sits on the requested page.
    steps_.push_back({name, SceneIntermission, [tabKey](const ScriptView&) { return Join(MenuPath, {tabKey}); }, nullptr,
                      [this, page](const ScriptView& view) {
                          return OrExpected(Differs("character page", StateOf(view.top, CharacterPagesPath), page), view);
                      }});
}

void CIntermissionScript::AddTrainingTab(const std::string& what, int tabKey, int page)
{
    steps_.push_back({"training tab for " + what, SceneIntermission, [tabKey](const ScriptView&) { return Join(TrainingPath, {tabKey}); },
                      nullptr, [this, page](const ScriptView& view) {
                          return OrExpected(Differs("training page", StateOf(view.top, Join(TrainingPath, {CTrainingScreen::KeyPages})), page),
                                            view);
                      }});
}

// The change shows a total the purse covers and the remainder it leaves; the
// confirm takes exactly that total. The ability page's total is the price
// beside the chosen entry.
void CIntermissionScript::AddPurchase(const std::string& what, int page, Path change, bool money)
{
    // The prepared step stages the purchase and the confirmed step completes it; both share the
    // page path, keys and the total reader.
    const Path pagePath = TrainingPagePath(page);
    const PurchaseKeys keys = PurchaseKeysOf(page);
    // Reads the total shown right now. On the ability page keys.total is -1, so the price is taken
    // from the entry button at change.front(), the same button the prepared step clicks.
    const auto total = [pagePath, keys, change](const ScriptView& view) -> int64_t {
        if (keys.total >= 0) return NumberOf(view.top, Join(pagePath, {keys.total}));
        const auto* entry = dynamic_cast<const CAbilityEntryButton*>(Find(view.top, Join(pagePath, {change.front()})));
        return entry ? entry->GetPrice().GetValue() : -1;
    };
    const int remainingKey = keys.remaining;
    const int confirmKey = keys.confirm;
    // The target is the change path appended to the page path, for example the points page, then
    // its first row, then that row's plus button.
    steps_.push_back({what + " prepared", SceneIntermission, [pagePath, change](const ScriptView&) {
                          Path path = pagePath;
                          path.insert(path.end(), change.begin(), change.end());
                          return path;
                      },
                      nullptr,
                      [this, total, pagePath, remainingKey, money](const ScriptView& view) {
                          const int64_t cost = total(view);
                          // A total of zero or below (-1 when missing) means nothing was staged,
                          // so the check keeps failing until the cap.
                          if (cost <= 0) return "no total shown (" + std::to_string(cost) + ")";
                          const Path remaining = Join(pagePath, {remainingKey});
                          // A remainder node in any state other than 0 counts as a mismatch, even
                          // if its number would match.
                          if (StateOf(view.top, remaining) != 0) return std::string("the remainder shows a warning: not affordable");
                          // For example, with a purse of 1000 and a total of 300, the remainder
                          // must show 700.
                          return OrExpected(Differs("remainder", NumberOf(view.top, remaining), Purse(view, money) - cost), view);
                      }});
    steps_.push_back({what + " confirmed", SceneIntermission,
                      [pagePath, confirmKey](const ScriptView&) { return Join(pagePath, {confirmKey}); },
                      [this, total, what, money](const ScriptView& view) {
                          // The total and the purse are read just before the confirm click,
                          // because the check runs after it and needs the values from before the
                          // click. spent_ keeps one record per purchase.
                          totalRead_ = total(view);
                          purseBefore_ = Purse(view, money);
                          spent_.push_back({what, money, totalRead_});
                      },
                      [this, money](const ScriptView& view) {
                          // For example, 1000 before with a total of 300 means the purse must read
                          // 700 once the confirm has taken effect.
                          return OrExpected(Differs(money ? "money" : "points", Purse(view, money), purseBefore_ - totalRead_), view);
                      }});
}

void CIntermissionScript::AddChooseSlot(int slot)
{
    // The context variable holds the slot's key rather than its index, so the check compares it
    // with KeyFirstSlot + slot.
    steps_.push_back({"slot " + std::to_string(slot), SceneIntermission,
                      [slot](const ScriptView&) { return Join(EquipPath(), {CItemEquipPage::KeyFirstSlot + slot}); }, nullptr,
                      [this, slot](const ScriptView& view) {
                          return OrExpected(Differs("chosen slot", Variable(*view.party, CIntermissionContext::VariableSlot),
                                                             CItemEquipPage::KeyFirstSlot + slot), view);
                      }});
}

void CIntermissionScript::AddChooseBean()
{
    // The bean's row is worked out again at click time from the current stock, on the first page
    // of the stock list.
    steps_.push_back({"カリン豆", SceneIntermission,
                      [](const ScriptView& view) { return Join(EquipPath(), {CItemEquipPage::KeyStock, 0, BeanRow(view)}); },
                      nullptr,
                      [this](const ScriptView& view) {
                          const int chosen = Variable(*view.party, CIntermissionContext::VariableStockRow);
                          return OrExpected(Differs("chosen stock row", chosen, BeanRow(view)), view);
                      }});
}

// A free copy goes into the slot (a slot that held a bean gives its copy
// back).
void CIntermissionScript::AddEquip(int slot)
{
    AddChooseSlot(slot);
    AddChooseBean();
    steps_.push_back({"put in", SceneIntermission, [](const ScriptView&) { return Join(EquipPath(), {CItemEquipPage::KeyPutIn}); },
                      [this, slot](const ScriptView& view) {
                          // A put-in over a slot that already holds a bean swaps copies without
                          // using a free one, so the count stays the same; otherwise one fewer
                          // copy is free.
                          if (ItemInSlot(view, member_, slot) != BeanItemId) --beanFree_;
                      },
                      [this, slot](const ScriptView& view) {
                          return OrExpected(Differs("item in the slot", ItemInSlot(view, member_, slot), BeanItemId), view);
                      }});
}

// No copy is free: the put-in opens the transfer page with the hero as the
// holder, and its confirm moves the hero's copy into the member's slot 0.
void CIntermissionScript::AddTransfer()
{
    AddChooseSlot(0);
    AddChooseBean();
    const Path transfer = Join(ItemPagesPath, {CItemScreen::PageTransfer});
    steps_.push_back({"put in: to the transfer page", SceneIntermission,
                      [](const ScriptView&) { return Join(EquipPath(), {CItemEquipPage::KeyPutIn}); }, nullptr,
                      [this, transfer](const ScriptView& view) {
                          // The transfer page counts as shown once its first holder button exists,
                          // and that holder must be the member at position 0.
                          const auto* holder =
                              dynamic_cast<const CHolderButton*>(Find(view.top, Join(transfer, {CItemTransferPage::KeyFirstHolder})));
                          if (!holder) return std::string("the transfer page is not shown");
                          return OrExpected(Differs("first holder", holder->characterId, PartyAt(view, 0)), view);
                      }});
    steps_.push_back({"transfer confirmed", SceneIntermission,
                      [transfer](const ScriptView&) { return Join(transfer, {CItemTransferPage::KeyConfirm}); }, nullptr,
                      [this](const ScriptView& view) {
                          // After the confirm, the item screen must be back on the equip page and
                          // the member's slot 0 must hold the bean. There is no before hook, so
                          // the free count must stay unchanged.
                          std::string differs = Differs("item screen page", StateOf(view.top, ItemPagesPath), CItemScreen::PageEquip);
                          if (differs.empty()) differs = Differs("item in slot 0", ItemInSlot(view, member_, 0), BeanItemId);
                          return OrExpected(differs, view);
                      }});
}

void CIntermissionScript::AddTakeOut(int slot)
{
    AddChooseSlot(slot);
    steps_.push_back({"take out", SceneIntermission, [](const ScriptView&) { return Join(EquipPath(), {CItemEquipPage::KeyTakeOut}); },
                      [this, slot](const ScriptView& view) {
                          // Only a slot that held a bean adds a free copy. Emptying an empty slot
                          // leaves the count alone.
                          if (ItemInSlot(view, member_, slot) == BeanItemId) ++beanFree_;
                      },
                      [this, slot](const ScriptView& view) {
                          return OrExpected(Differs("item in the slot", ItemInSlot(view, member_, slot), -1), view);
                      }});
}

void CIntermissionScript::AddCloseMenu()
{
    // An empty target path makes AfterFrame send a right click instead of a left click on a node.
    // Clearing member_ stops Expected from checking the selected member once the main menu is
    // back.
    steps_.push_back({"close with a right click", SceneIntermission, [](const ScriptView&) { return Path{}; },
                      [this](const ScriptView&) { member_ = -1; },
                      [this](const ScriptView& view) {
                          return OrExpected(Differs("menu", MenuShown(view), CIntermissionMenuFactory::MainMenu), view);
                      }});
}

// Slot 1 is empty: the first click saves at once; the second finds it
// occupied and asks, and ロード rebuilds the intermission from the file.
void CIntermissionScript::AddSaveAndLoad()
{
    // The first entry on the first page of the save-load scene; the checks treat it as save slot 1
    // through FindSummary(1).
    const Path slotOne{CSaveLoadScene::PagesKey, 0, 0};
    steps_.push_back({"データ", SceneIntermission,
                      [](const ScriptView&) { return Join(MenuPath, {CIntermissionMainMenu::DataButtonKey}); }, nullptr,
                      [](const ScriptView& view) { return Differs("root scene", view.rootType, SceneSaveLoad); }});
    steps_.push_back({"slot 1 saved", SceneSaveLoad, [slotOne](const ScriptView&) { return slotOne; }, nullptr,
                      [](const ScriptView& view) {
                          // The save-load context is reached through view.top as a CScene. The
                          // step passes once a summary is listed for slot 1.
                          const auto* screen = dynamic_cast<const CScene*>(view.top);
                          const auto* saves = screen ? dynamic_cast<const CSaveLoadContext*>(&screen->GetContext()) : nullptr;
                          return saves && saves->FindSummary(1) ? std::string() : std::string("slot 1 lists no save");
                      }});
    steps_.push_back({"slot 1 again", SceneSaveLoad, [slotOne](const ScriptView&) { return slotOne; }, nullptr,
                      [](const ScriptView& view) {
                          const CNode* choice = Find(view.top, {CSaveLoadScene::ChoiceKey});
                          return choice && choice->IsVisible() ? std::string() : std::string("the save-or-load question is not shown");
                      }});
    steps_.push_back({"ロード", SceneSaveLoad,
                      [](const ScriptView&) { return Path{CSaveLoadScene::ChoiceKey, CSaveLoadChoiceWindow::LoadButtonKey}; }, nullptr,
                      [this](const ScriptView& view) {
                          // Once the root is the intermission again, the shared checks require the
                          // bean counts recorded when the script started.
                          return OrExpected(Differs("root scene", view.rootType, SceneIntermission), view);
                      }});
}

void CIntermissionScript::AddNextChapter()
{
    steps_.push_back({"次の話へ", SceneIntermission,
                      [](const ScriptView&) { return Join(MenuPath, {CIntermissionMainMenu::NextButtonKey}); }, nullptr,
                      [this](const ScriptView&) {
                          // The last step passes once the intermission scene reaches its
                          // wait-for-fade-out state; the shared expectations are not checked here.
                          return Differs("intermission state", intermission_.GetState(), CIntermissionScene::StateWaitFadeOut);
                      }});
}

std::string CIntermissionScript::OrExpected(const std::string& differs, const ScriptView& view) const
{
    return differs.empty() ? Expected(view) : differs;
}

std::string CIntermissionScript::Expected(const ScriptView& view) const
{
    // The member check runs only while a member has been selected, so member_ -1 skips it.
    if (member_ >= 0) {
        if (std::string shown = Differs("member shown", Variable(*view.party, CIntermissionContext::VariableSelected), member_);
            !shown.empty())
            return shown;
    }
    const CItemStock* beans = view.party->FindItemEntry(BeanItemId);
    // beanTotal_ is set only when the script starts, so the bean total must equal its opening
    // value after every step, while beanFree_ follows the equips, take-outs and transfers.
    if (std::string free = Differs("free beans", beans ? beans->CountFree() : 0, beanFree_); !free.empty()) return free;
    return Differs("beans", beans ? beans->total : 0, beanTotal_);
}

ScriptView CIntermissionScript::Read(int rootType, CNode& top, CGameMain& game) const
{
    ScriptView view;
    view.rootType = rootType;
    view.top = &top;
    view.intermission = &intermission_;
    // party stays null when the intermission node is not a CScene or its context is not an
    // intermission context, and AfterFrame then fails at once.
    if (const auto* scene = dynamic_cast<const CScene*>(&intermission_))
        view.party = dynamic_cast<const CIntermissionContext*>(&scene->GetContext());
    view.database = dynamic_cast<const CGameDatabase*>(&game.GetGameData());
    return view;
}

bool CIntermissionScript::TakesClicks(const ScriptView& view, CGameMain& game) const
{
    const CInputNode* input = game.GetInputNode();
    const CFadeLayer* fade = game.GetFadeLayer();
    // Clicks are sent only when input is unlocked, no fade is running and the root scene matches
    // the step's screen. The caller must make sure step_ is below steps_.size().
    return input && !input->IsLocked() && fade && !fade->IsFading() && view.rootType == steps_[step_].screen;
}

ScriptMove CIntermissionScript::AfterFrame(int frame, int rootType, CNode& top, CGameMain& game)
{
    const ScriptView view = Read(rootType, top, game);
    if (!view.party || !view.database) return {ScriptMove::Kind::Failed, {}, "the intermission's party cannot be read"};
    // On the first call the opening stock is recorded, and the first step's hold counts from this
    // frame.
    if (!started_) {
        // The stock as the intermission opened is what the steps change.
        const CItemStock* beans = view.party->FindItemEntry(BeanItemId);
        beanFree_ = beans ? beans->CountFree() : 0;
        beanTotal_ = beans ? beans->total : 0;
        started_ = true;
        since_ = frame;
    }
    if (step_ == steps_.size()) return {ScriptMove::Kind::Done, {}, ""};
    Step& step = steps_[step_];
    const auto failed = [&](const std::string& what) {
        return ScriptMove{ScriptMove::Kind::Failed, {}, "intermission step \"" + step.name + "\": " + what};
    };
    // After a click, the check first runs ClickSettleFrames later and is then retried every frame.
    // For example, a click at frame 100 is checked from frame 106 and fails at frame 401 if it
    // still differs, with the latest message.
    if (phase_ == Phase::Clicked) {
        if (frame - since_ < ClickSettleFrames) return {};
        const std::string differs = step.seen(view);
        if (differs.empty()) {
            ++step_;
            // since_ is reset, so the next step's hold and cap both count from the frame this step
            // passed.
            phase_ = Phase::Ready;
            since_ = frame;
            return {step_ == steps_.size() ? ScriptMove::Kind::Done : ScriptMove::Kind::Wait, {}, ""};
        }
        return frame - since_ > StepCapFrames ? failed(differs) : ScriptMove{};
    }
    const auto overdue = [&](const std::string& what) {
        return frame - since_ > StepCapFrames ? failed(what + " within " + std::to_string(StepCapFrames) + " frames") : ScriptMove{};
    };
    // Before clicking, the step waits holdFrames_ frames, then waits for the screen to take
    // clicks. Both waits fall under the same StepCapFrames cap.
    if (frame - since_ < holdFrames_) return {};
    if (!TakesClicks(view, game)) return overdue("the screen took no clicks");
    // The target is resolved against the current view. A missing node, or a node with no click
    // point, keeps the step waiting until the cap.
    const Path path = step.target(view);
    std::optional<ScreenPoint> point;
    if (!path.empty()) {
        CNode* node = Find(&top, path);
        point = node ? ClickPoint(*node) : std::nullopt;
        if (!point) return overdue("nothing to click");
    }
    // The before hook runs once, only when the click is actually sent, so what it reads is the
    // state the click acts on.
    if (step.before) step.before(view);
    phase_ = Phase::Clicked;
    since_ = frame;
    return path.empty() ? ScriptMove{ScriptMove::Kind::RightClick, {}, ""} : ScriptMove{ScriptMove::Kind::LeftClick, *point, ""};
}

} // namespace QLN::Testing
