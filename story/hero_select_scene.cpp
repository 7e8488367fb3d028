// The hero screen's layout, its states and the start of a new campaign.
#include "story/hero_select_scene.h"

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/name_table.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/notice_window.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "story/scenario_scene.h"

namespace QLN {
namespace {

// Indexed by hero: 0 is PLAYER_VESTOR and 1 is PLAYER_LIMERA. Descriptions, NamePlateX, PortraitX
// and HeroButtonY follow the same order.
constexpr const char* HeroKeys[CHeroSelectScene::HeroCount] = {"PLAYER_VESTOR", "PLAYER_LIMERA"};
// Stored as source text and converted with Sjis before being set on a label.
constexpr const char* Descriptions[CHeroSelectScene::HeroCount] = {
    "スーパー系男主人公\nゲーム難易度は普通。それなりに考えてやらないとつらいかも。",
    "リアル系女主人公\nゲーム難易度は易しめ。SRPGに慣れて無い人はこっちをお勧め。",
};
constexpr const char* FirstChapterKey = "01_C";

// Indices into the hero layout. Hero h uses portrait FirstPortrait + h and name plate
// FirstNamePlate + h, so hero 1 uses portrait 2 and plate 5.
enum HeroGraphic { StripGraphic = 0, FirstPortrait = 1, PanelGraphic = 3, FirstNamePlate = 4 };
constexpr int NamePlateX[CHeroSelectScene::HeroCount] = {32, 72};
constexpr int PortraitX[CHeroSelectScene::HeroCount] = {194, 230};
constexpr int HeroButtonY[CHeroSelectScene::HeroCount] = {125, 175};
// About half of 255, which Draw uses for the fully opaque case.
constexpr int HalfAlpha = 127;
constexpr int DescriptionSize = 16;
constexpr int DescriptionPitch = 24;
// Light text on the dark message frame.
constexpr int DescriptionColour = 0xFFFFFF;

} // namespace

bool StartNewGame(CGameDatabase& database, int hero)
{
    // All three lookups happen before campaign.Reset(), so a failure returns false with the
    // campaign untouched.
    const int firstChapter = database.scenarios.names.Find(FirstChapterKey);
    const int vestor = CharaIdNames.Find(HeroKeys[0]);
    const int limera = CharaIdNames.Find(HeroKeys[1]);
    if (firstChapter < 0 || vestor < 0 || limera < 0) return false;
    CCampaign& campaign = database.campaign;
    campaign.Reset();
    campaign.summary.hero = hero;
    campaign.summary.currentScenario = firstChapter;
    campaign.party.insert(limera);
    campaign.party.insert(vestor);
    campaign.GetProgress(limera, true);
    campaign.GetProgress(vestor, true);
    return true;
}

CHeroButton::CHeroButton(int hero, GUI::CGuiLibrary& layout) : hero_(hero)
{
    // The hit rectangle spans the full 640-pixel row and is 50 pixels high. With rows at y 125 and
    // 175, the two rows touch without overlapping.
    SetHitRect(RECT{0, 0, 640, 50});
    // parts_ is linked to the button as its parent before the strip and the name plate are added
    // to it.
    parts_.SetParent(CSmartPointer<CNode>::Link(this));
    auto strip = std::make_unique<CSpriteNode>();
    layout.AttachSprite(*strip, StripGraphic, 0, 0);
    parts_.AddChild(std::move(strip), 0);
    auto plate = std::make_unique<CSpriteNode>();
    // Name plate x comes from NamePlateX: 32 for hero 0 and 72 for hero 1.
    layout.AttachSprite(*plate, FirstNamePlate + hero, NamePlateX[hero], 5);
    parts_.AddChild(std::move(plate), 1);
}

void CHeroButton::Draw(CSceneContext& context)
{
    // Only StateNormal draws at half alpha. Any other state, such as the hover state Build and
    // ShowHero leave on the chosen row, draws opaque.
    SetAlpha(GetState() == StateNormal ? HalfAlpha : 255);
    parts_.Dispatch(context);
}

void CHeroButton::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    // The hero goes into the context's variable 0, where ChosenHero reads it back.
    context.GetVariable(CHeroSelectContext::VariableHero) = hero_;
    // The parent's StateHeroChosen is handled in the scene's Update, which shows this hero's
    // portrait and description.
    GetParent()->SetState(CHeroSelectScene::StateHeroChosen);
}

CHeroSelectScene::CHeroSelectScene() : CScene(std::make_unique<CHeroSelectContext>()) {}

void CHeroSelectScene::OnInit(CSceneContext& context)
{
    InheritContext(context);
    context.music->SelectByName("STATUS");
    context.music->FadeIn(FadeFrames);
    GUI::LoadGuiFile(Heroes().layout, ConfigTable.GetFileName("HERO_GUI"));
    // Build ends with ShowHero(0). Variable 0 is set to 0 afterwards, overriding the context's
    // initial 1 so that ChosenHero agrees with what is shown.
    Build();
    Heroes().GetVariable(CHeroSelectContext::VariableHero) = 0;
    // Nothing reacts until the screen has faded in.
    context.input->SetLocked(true);
    SetState(StateWaitFade);
    context.game->GetFadeLayer()->FadeIn(FadeFrames);
    // A nextScene_ of -1 tells WaitForFade that this is the opening fade-in, after which input is
    // unlocked instead of jumping.
    nextScene_ = -1;
}

void CHeroSelectScene::Build()
{
    CSceneContext& context = GetContext();
    GUI::CGuiLibrary& heroes = Heroes().layout;
    CWindowBuilder build(*this, context);
    // A right click sets StateCancel, which leaves for the title scene.
    build.Add(std::make_unique<CRightClickNode>(StateCancel), RightClickKey);
    build.Sprite(BackgroundKey, 282, 0, 0);
    auto panel = std::make_unique<CSpriteNode>();
    heroes.AttachSprite(*panel, PanelGraphic, 0, 90);
    build.Add(std::move(panel), PanelKey);
    // The hero buttons take keys FirstHeroKey + hero, which are 3 and 4.
    for (int hero = 0; hero < HeroCount; ++hero) {
        auto button = std::make_unique<CHeroButton>(hero, heroes);
        button->SetPosition(0, HeroButtonY[hero]);
        build.Add(std::move(button), FirstHeroKey + hero);
    }
    // ShowHero sets each switch's state to the hero index, choosing the child added under that key
    // in the loop below.
    CStateSwitch& portraits = build.Add(std::make_unique<CStateSwitch>(), PortraitKey);
    CStateSwitch& descriptions = build.Add(std::make_unique<CStateSwitch>(), DescriptionKey);
    build.Sprite(DescriptionFrameKey, 276, 20, 390);
    for (int hero = 0; hero < HeroCount; ++hero) {
        auto portrait = std::make_unique<CSpriteNode>();
        heroes.AttachSprite(*portrait, FirstPortrait + hero, PortraitX[hero], 0);
        portraits.AddChild(std::move(portrait), hero);
        auto description = std::make_unique<CTextLabel>();
        description->SetPosition(40, 404);
        description->GetFont().SetSize(DescriptionSize);
        description->GetFont().SetLinePitch(DescriptionPitch);
        description->GetFont().SetColor(DescriptionColour);
        description->GetFont().SetText(Sjis(Descriptions[hero]));
        description->UpdateText();
        descriptions.AddChild(std::move(description), hero);
    }
    // The OK button sets StateConfirm, which starts the campaign or shows the notice.
    build.ResultButton(OkKey, 23, 528, 408, RECT{0, 0, 82, 49}).SetClickCode(StateConfirm);
    auto notice = std::make_unique<CNoticeWindow>();
    notice->SetPosition(CNoticeWindow::DefaultX, CNoticeWindow::DefaultY);
    build.Add(std::move(notice), NoticeKey).Build(context);
    // Hero 0 starts chosen, its row lit as if the mouse had picked it.
    ShowHero(0);
    FindChild(FirstHeroKey)->SetState(CButton::StateHover);
}

void CHeroSelectScene::Update(CSceneContext& context)
{
    // Idle and any unlisted state do nothing. Each handled state moves to another state, so its
    // action runs only once per request.
    switch (GetState()) {
    case StateWaitFade:
        WaitForFade(context);
        break;
    case StateCancel:
        Leave(context, SceneTitle);
        break;
    case StateHeroChosen:
        ShowHero(ChosenHero());
        SetState(StateIdle);
        break;
    case StateConfirm:
        Confirm(context);
        break;
    case StateNoticeClosed:
        Leave(context, SceneTitle);
        break;
    default:
        break;
    }
}

void CHeroSelectScene::WaitForFade(CSceneContext& context)
{
    // The scene stays in StateWaitFade for as long as the fade layer is still fading.
    if (context.game->GetFadeLayer()->IsFading()) return;
    SetState(StateIdle);
    // A nonnegative nextScene_ means the fade was a fade-out started by Leave, so the scene jumps
    // instead of reopening input.
    if (nextScene_ >= 0) {
        GetManager()->Jump(nextScene_);
        return;
    }
    context.input->SetCursorVisible(true);
    context.input->SetLocked(false);
}

// The chosen hero's button stays as it looks, inactive; the other waits again.
void CHeroSelectScene::ShowHero(int hero)
{
    // The other hero's key is FirstHeroKey + 1 - hero: key 4 for hero 0 and key 3 for hero 1.
    FindChild(FirstHeroKey + hero)->SetActive(false);
    CNode& other = *FindChild(FirstHeroKey + 1 - hero);
    other.SetActive(true);
    // Returning the other row to StateNormal makes it draw half transparent again.
    other.SetState(CButton::StateNormal);
    FindChild(PortraitKey)->SetState(hero);
    FindChild(DescriptionKey)->SetState(hero);
}

void CHeroSelectScene::Confirm(CSceneContext& context)
{
    // On failure the controls are disabled and the notice is shown. Closing the notice sets
    // StateNoticeClosed, which leads to the title scene.
    if (!StartNewGame(GetGameDatabase(context), ChosenHero())) {
        SetControlsActive(false);
        static_cast<CNoticeWindow&>(*FindChild(NoticeKey))
            .Show(Sjis("データが足りないため、新しいゲームを始められません"), StateNoticeClosed);
        // Idle keeps Confirm from running again on the next Update while the notice is open.
        SetState(StateIdle);
        return;
    }
    // The mode is pushed onto the context for the scenario scene to take after the jump.
    context.PushValue(CScenarioScene::ModeNewGame);
    Leave(context, SceneScenario);
}

void CHeroSelectScene::Leave(CSceneContext& context, int nextScene)
{
    SetControlsActive(false);
    context.input->SetCursorVisible(false);
    context.input->SetLocked(true);
    // The screen and the music fade over the same FadeFrames, and WaitForFade jumps once the
    // screen fade ends.
    context.game->GetFadeLayer()->FadeOut(FadeFrames);
    context.music->FadeOut(FadeFrames);
    nextScene_ = nextScene;
    SetState(StateWaitFade);
}

// Any value other than 0 maps to 1; for example, the context's initial 1 or a stray 7 both give
// hero 1.
int CHeroSelectScene::ChosenHero() { return Heroes().GetVariable(CHeroSelectContext::VariableHero) == 0 ? 0 : 1; }

void CHeroSelectScene::SetControlsActive(bool active)
{
    // Only the right-click node and the OK button are switched here; the background, panel and
    // switches are left alone.
    for (int key : {RightClickKey, OkKey}) FindChild(key)->SetActive(active);
    // The chosen hero's button stays inactive either way.
    FindChild(FirstHeroKey + 1 - ChosenHero())->SetActive(active);
}

} // namespace QLN
