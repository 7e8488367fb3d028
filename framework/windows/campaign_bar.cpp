/*
 * Builds the campaign bar's sprites, numbers, title label and rank switch in OnInit, then fills
 * them through BuiltChild, so every fill method needs OnInit to have run first or BuiltChild
 * throws std::logic_error.
 */
#include "framework/windows/campaign_bar.h"

#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int ChapterY = 34;
// Numbers from 9 on sit further right (9 itself too).
constexpr int NarrowChapterX = 76;
constexpr int WideChapterX = 82;
constexpr int WideChapterFrom = 9;

} // namespace

void CCampaignBar::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // Variant 0 takes frame graphic 249, and any other variant takes 250.
    build.Sprite(0, GetState() == 0 ? 249 : 250, 0, 0);
    build.Number(1, 225, 0, 0);
    build.Label(2, 170, 28);
    build.Number(3, 209, 236, 13);
    build.Number(4, 209, 343, 13);
    build.Number(5, 209, 469, 13);
    build.Number(6, 209, 548, 13);
    build.SpriteSwitch(7, 561, 2, {{0, 42}, {1, 41}, {2, 40}});
}

void CCampaignBar::ShowChapter(int chapter, const std::string& title)
{
    auto& number = BuiltChild<CNumberNode>(*this, ChapterKey);
    number.SetValue(chapter);
    // For example, chapter 8 goes to x 76 and chapter 9 to x 82, both at y 34.
    number.SetPosition(chapter < WideChapterFrom ? NarrowChapterX : WideChapterX, ChapterY);
    auto& label = BuiltChild<CTextLabel>(*this, TitleKey);
    label.GetFont().SetColor(White);
    // Only the brackets are converted, because the title arrives already in Shift-JIS.
    label.GetFont().SetText(Sjis("『") + title + Sjis("』"));
    label.UpdateText();
}

void CCampaignBar::SetNumber(int key, int value)
{
    BuiltChild<CNumberNode>(*this, key).SetValue(value);
}

void CCampaignBar::ShowRank(int rank)
{
    BuiltChild<CNode>(*this, RankKey).SetState(rank);
}

} // namespace QLN
