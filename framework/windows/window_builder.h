// How windows lay out their elements: each element is made, given its
// graphic of the system layout at its position, and added to the window
// under its key, in table order. Switches are added to the window before
// their children, so the children hang from the window.
#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/draw/gui_library.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/node.h"
#include "framework/widgets/button.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

// A switch child: the state it shows under and its graphic.
struct StateGraphic {
    int state;
    int graphic;
};

class CWindowBuilder {
public:
    // The layout is the game's system layout.
    CWindowBuilder(CCompositeNode& window, CSceneContext& context);

    GUI::CGuiLibrary& Layout() { return layout_; }

    // Adds the node under the key and answers it.
    template <typename Node>
    Node& Add(std::unique_ptr<Node> node, int key)
    {
        Node& added = *node;
        window_.AddChild(std::move(node), key);
        return added;
    }

    CSpriteNode& Sprite(int key, int graphic, int x, int y);
    // A sprite element the owner fills later.
    CSpriteNode& EmptySprite(int key, int x = 0, int y = 0);
    CNumberNode& Number(int key, int digits, int x, int y);
    // A number whose digits the owner attaches later.
    CNumberNode& EmptyNumber(int key);
    // A label the owner fills.
    CTextLabel& Label(int key, int x, int y);
    // A label with fixed text (UTF-8 here), rendered at once in the label's
    // default font or at the given size.
    CTextLabel& FixedLabel(int key, const char* text, int x, int y);
    CTextLabel& FixedLabel(int key, const char* text, int x, int y, int size);
    // The same in a colour, in the Gothic face; a size of 0 keeps the default.
    CTextLabel& ColouredLabel(int key, const char* text, int x, int y, int size, COLORREF colour);
    // Sprites at one position, one per state.
    CStateSwitch& SpriteSwitch(int key, int x, int y, std::initializer_list<StateGraphic> sprites);
    // Digit faces at one position, one per state.
    CNumberSwitch& NumberSwitch(int key, int x, int y, std::initializer_list<StateGraphic> faces);
    // A button that reports its codes to the window, or one of its kinds.
    template <typename Button = CResultButton>
    Button& ResultButton(int key, int graphic, int x, int y, const RECT& hitRect)
    {
        auto button = std::make_unique<Button>();
        button->SetHitRect(hitRect);
        layout_.AttachButtonSprites(*button, graphic, x, y);
        return Add(std::move(button), key);
    }
    // One answer of a small question window: the answer button (graphic 43
    // at (15, y), reporting `code`) under the key and its label (size 16, at
    // (30, labelY)) under the next key.
    void AnswerButton(int key, int y, int code, const char* text, int labelY);

    // Digit faces for a switch the window already holds.
    void AddFaces(CNumberSwitch& faces, int x, int y, std::initializer_list<StateGraphic> graphics);

private:
    static CTextLabel& RenderText(CTextLabel& label, const char* text);

    CCompositeNode& window_;
    GUI::CGuiLibrary& layout_;
};

// A window placed, added under the key and built.
template <typename Window>
Window& AddInitialisedWindow(CWindowBuilder& build, std::unique_ptr<Window> window, int key, int x, int y,
                             CSceneContext& context)
{
    window->SetPosition(x, y);
    Window& added = build.Add(std::move(window), key);
    added.OnInit(context);
    return added;
}

// The window's child under the key, of the kind its builder made. Filling a
// window that was never built is a programming error.
template <typename Node>
Node& BuiltChild(CCompositeNode& window, int key)
{
    CNode* child = window.FindChild(key);
    if (!child) throw std::logic_error("window filled before it was built");
    return dynamic_cast<Node&>(*child);
}

// One tab of a window's row and the page it opens.
struct TabOfPage {
    int key;
    int page;
};

// Draws the open page's tab pressed and the others raised.
void ShowTabOfPage(CCompositeNode& window, std::initializer_list<TabOfPage> tabs, int page);

} // namespace QLN
