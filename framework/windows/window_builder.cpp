/*
 * Implements the builder that windows use in OnInit. Each maker creates a node, attaches its
 * graphic from the system layout or sets its position, and hands it to Add, which gives the window
 * ownership and returns a reference. The builder holds only references to the window and the
 * layout, so neither may go away while it is in use.
 */
#include "framework/windows/window_builder.h"

#include "framework/game_main.h"
#include "platform/text_codec.h"

namespace QLN {

// The layout is fetched once here, so context.game must already be set.
CWindowBuilder::CWindowBuilder(CCompositeNode& window, CSceneContext& context)
    : window_(window), layout_(context.game->GetSystemLayout())
{
}

CSpriteNode& CWindowBuilder::Sprite(int key, int graphic, int x, int y)
{
    auto sprite = std::make_unique<CSpriteNode>();
    layout_.AttachSprite(*sprite, graphic, x, y);
    return Add(std::move(sprite), key);
}

CSpriteNode& CWindowBuilder::EmptySprite(int key, int x, int y)
{
    auto sprite = std::make_unique<CSpriteNode>();
    sprite->SetPosition(x, y);
    return Add(std::move(sprite), key);
}

CNumberNode& CWindowBuilder::Number(int key, int digits, int x, int y)
{
    auto number = std::make_unique<CNumberNode>();
    // digits names the digit graphics; the weapon windows pass 225 for normal digits and 231 for
    // warning ones.
    layout_.AttachNumberSprites(*number, digits, x, y);
    return Add(std::move(number), key);
}

CNumberNode& CWindowBuilder::EmptyNumber(int key) { return Add(std::make_unique<CNumberNode>(), key); }

CTextLabel& CWindowBuilder::Label(int key, int x, int y)
{
    auto label = std::make_unique<CTextLabel>();
    label->SetPosition(x, y);
    return Add(std::move(label), key);
}

CTextLabel& CWindowBuilder::FixedLabel(int key, const char* text, int x, int y)
{
    return RenderText(Label(key, x, y), text);
}

CTextLabel& CWindowBuilder::FixedLabel(int key, const char* text, int x, int y, int size)
{
    CTextLabel& label = Label(key, x, y);
    // The size is set before the text is rendered, so that render uses it.
    label.GetFont().SetSize(size);
    return RenderText(label, text);
}

CTextLabel& CWindowBuilder::ColouredLabel(int key, const char* text, int x, int y, int size, COLORREF colour)
{
    CTextLabel& label = Label(key, x, y);
    CFontSettings& font = label.GetFont();
    font.SetFace(CFontSettings::GothicFace);
    // A size of 0 or below leaves the font's size unchanged.
    if (size > 0) font.SetSize(size);
    font.SetColor(colour);
    return RenderText(label, text);
}

CTextLabel& CWindowBuilder::RenderText(CTextLabel& label, const char* text)
{
    // The UTF-8 text is converted to Shift-JIS before UpdateText renders it.
    label.GetFont().SetText(Sjis(text));
    label.UpdateText();
    return label;
}

CStateSwitch& CWindowBuilder::SpriteSwitch(int key, int x, int y, std::initializer_list<StateGraphic> sprites)
{
    // The switch is added to the window first, and each sprite then becomes its child under the
    // entry's state, all at the same position.
    CStateSwitch& states = Add(std::make_unique<CStateSwitch>(), key);
    for (const StateGraphic& entry : sprites) {
        auto sprite = std::make_unique<CSpriteNode>();
        layout_.AttachSprite(*sprite, entry.graphic, x, y);
        states.AddChild(std::move(sprite), entry.state);
    }
    return states;
}

CNumberSwitch& CWindowBuilder::NumberSwitch(int key, int x, int y, std::initializer_list<StateGraphic> faces)
{
    CNumberSwitch& states = Add(std::make_unique<CNumberSwitch>(), key);
    AddFaces(states, x, y, faces);
    return states;
}

void CWindowBuilder::AddFaces(CNumberSwitch& faces, int x, int y, std::initializer_list<StateGraphic> graphics)
{
    for (const StateGraphic& entry : graphics) {
        auto face = std::make_unique<CNumberNode>();
        // Each face is a whole number node at (x, y), and the switch's state picks which one
        // shows.
        layout_.AttachNumberSprites(*face, entry.graphic, x, y);
        faces.AddChild(std::move(face), entry.state);
    }
}

void CWindowBuilder::AnswerButton(int key, int y, int code, const char* text, int labelY)
{
    constexpr int ButtonGraphic = 43;
    constexpr RECT ButtonHitRect{0, 0, 100, 23};
    constexpr int LabelSize = 16;
    // An answer takes the key and key + 1, so the caller's next answer starts two keys on.
    ResultButton(key, ButtonGraphic, 15, y, ButtonHitRect).SetClickCode(code);
    FixedLabel(key + 1, text, 30, labelY, LabelSize);
}

void ShowTabOfPage(CCompositeNode& window, std::initializer_list<TabOfPage> tabs, int page)
{
    // Every listed tab must already be built, since BuiltChild throws otherwise; only the tab
    // whose page matches gets SetShown(true).
    for (const TabOfPage& tab : tabs) BuiltChild<CTabButton>(window, tab.key).SetShown(tab.page == page);
}

} // namespace QLN
