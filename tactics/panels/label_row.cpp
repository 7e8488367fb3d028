// The label rows and how they lay out what they show.
#include "tactics/panels/label_row.h"

#include "framework/widgets/adopt_parts.h"
#include "platform/text_codec.h"
#include "tactics/panels/panel_texts.h"

namespace QLN::SLG {
namespace {

// Icons sit 15 apart along x; LayoutLeft runs them leftward by negating the step.
constexpr int IconSpacing = 15;
// In the two-line layout the ninth shown icon starts the second line, whose
// x keeps counting on from the first.
constexpr int IconsOnFirstLine = 8;
constexpr int SecondLineY = 18;
constexpr int WordSpacing = 35;

// Label indices must line up with flag and counter indices, since ShowFlags and ShowCounters use
// one number for both.
static_assert(SpiritLetters.size() == CSpiritFlags::Count);
static_assert(StatusLabels.size() == CStatusCounters::Count);

} // namespace

CLabelRow::CLabelRow(std::span<const char* const> texts)
{
    // One label per text, in text order, so label n shows texts[n].
    for (const char* text : texts) {
        auto label = std::make_unique<CTextLabel>();
        label->GetFont().SetText(Sjis(text));
        label->UpdateText();
        AdoptParts(*this, {label.get()});
        labels_.push_back(std::move(label));
    }
}

void CLabelRow::Draw(CSceneContext& context)
{
    for (const std::unique_ptr<CTextLabel>& label : labels_) label->Dispatch(context);
}

CEffectIconBar::CEffectIconBar(int layout) : CLabelRow(SpiritLetters) { SetState(layout); }

void CEffectIconBar::ShowFlags(const CSpiritFlags& flags)
{
    int shown = 0;
    for (int flag = 0; flag < CSpiritFlags::Count; ++flag) {
        CTextLabel& icon = GetLabel(flag);
        icon.SetVisible(flags.flags[flag]);
        if (!flags.flags[flag]) continue;
        // Only shown icons move the position on: with only flags 2 and 5 set, flag 2 sits at x 0
        // and flag 5 at x 15, or at -15 in LayoutLeft.
        const int x = (GetState() == LayoutLeft ? -IconSpacing : IconSpacing) * shown;
        // In the two-line layout the ninth shown icon (shown = 8) lands at x 120, y 18.
        const int y = GetState() == LayoutTwoLines && shown >= IconsOnFirstLine ? SecondLineY : 0;
        icon.SetPosition(x, y);
        ++shown;
    }
}

CStatusWordRow::CStatusWordRow() : CLabelRow(StatusLabels)
{
    // Words keep fixed places 35 apart whether or not they are shown, so a hidden word leaves a
    // gap.
    for (int word = 0; word < CountLabels(); ++word) GetLabel(word).SetPosition(WordSpacing * word, 0);
}

void CStatusWordRow::ShowCounters(const CStatusCounters& counters)
{
    // A word shows only while its counter is above 0.
    for (int word = 0; word < CountLabels(); ++word) GetLabel(word).SetVisible(counters.counters[word] > 0);
}

} // namespace QLN::SLG
