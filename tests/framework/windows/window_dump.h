// Windows as text for the golden files: every child in key order with its
// kind, graphic (its sprite's graphic in the fixture layout, "-" for none),
// position and what else it holds; switch children, gauge and panel parts
// indented below their owner.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/widgets/button.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/gauge.h"
#include "framework/widgets/state_switch.h"
#include "framework/widgets/value_max_panel.h"
#include "platform/text_codec.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN::WindowTest {

// Child keys and switch states the builders use lie in this range.
constexpr int LowestKey = -2;
// Keys outside -2..20 are neither dumped nor taken out of the window.
constexpr int HighestKey = 20;

// Subclasses override Node to name node types of their own and fall back to this class for the
// rest.
class WindowDump {
public:
    virtual ~WindowDump() = default;

    // Takes the window's children out (the window is left empty). A dump
    // of another subsystem's nodes derives and names them in Node.
    template <typename Dump = WindowDump>
    static std::string Of(CCompositeNode& window)
    {
        // A fresh dump per call, so text never mixes between windows.
        Dump dump;
        // Children detaches every child it writes, so a window can be dumped only once.
        dump.Children(window, 0);
        return dump.text_.str();
    }

protected:
    // Keys are walked from low to high. The inner loop drains a key until DetachChild returns
    // null, so several children under one key each get a line. Each child is destroyed once its
    // line is written.
    void Children(CCompositeNode& window, int depth)
    {
        for (int key = LowestKey; key <= HighestKey; ++key)
            while (std::unique_ptr<CNode> child = window.DetachChild(key))
                Node(std::to_string(key), *child, depth);
    }

    // Sprites that match no fixture cell, or have no plane, print as "-".
    static std::string Graphic(const Draw::CSprite& sprite)
    {
        const int graphic = WidgetTest::WidgetWorld::GraphicOf(sprite);
        return graphic < 0 ? "-" : std::to_string(graphic);
    }

    // Indents two spaces per depth, then writes "name kind graphic (x, y)", with " hidden" and the
    // extra text appended. For example, "  state 0 sprite 98 (4, 2) hidden".
    void Line(int depth, const std::string& name, const std::string& kind, const std::string& graphic,
              const CNode& node, const std::string& extra = "")
    {
        text_ << std::string(depth * 2, ' ') << name << ' ' << kind << ' ' << graphic << " (" << node.GetX() << ", "
              << node.GetY() << ')';
        if (!node.IsVisible()) text_ << " hidden";
        if (!extra.empty()) text_ << ' ' << extra;
        text_ << '\n';
    }

    // The checks run in order and the first matching type decides the line; a node matching none
    // is written as a plain "node".
    virtual void Node(const std::string& name, CNode& node, int depth)
    {
        if (auto* button = dynamic_cast<CResultButton*>(&node)) return ResultButton(name, *button, depth);
        if (auto* gauge = dynamic_cast<CGauge*>(&node)) return Gauge(name, *gauge, depth);
        if (auto* panel = dynamic_cast<CValueMaxPanel*>(&node)) return ValueMaxPanel(name, *panel, depth);
        // Both switch types list their states one level deeper, after their own line.
        if (auto* faces = dynamic_cast<CNumberSwitch*>(&node)) {
            Line(depth, name, "number-switch", "-", node);
            return States(*faces, depth);
        }
        if (auto* states = dynamic_cast<CStateSwitch*>(&node)) {
            Line(depth, name, "switch", "-", node);
            return States(*states, depth);
        }
        if (auto* click = dynamic_cast<CRightClickNode*>(&node))
            return Line(depth, name, "right-click", "-", node, "value " + std::to_string(click->GetValue()));
        if (auto* bar = dynamic_cast<CSizeSpriteNode*>(&node))
            return Line(depth, name, "size-sprite", Graphic(bar->GetSprite()), node);
        if (auto* sprite = dynamic_cast<CSpriteNode*>(&node))
            return Line(depth, name, "sprite", Graphic(sprite->GetSprite()), node);
        // A number's graphic comes from its first sprite, and "show-plus" is added when the plus
        // sign is shown.
        if (auto* number = dynamic_cast<CNumberNode*>(&node))
            return Line(depth, name, "number", Graphic(number->GetSprites()[0]), node,
                        number->IsPlusShown() ? "show-plus" : "");
        if (auto* label = dynamic_cast<CTextLabel*>(&node)) return Label(name, *label, depth);
        Line(depth, name, "node", "-", node);
    }

    // States are read with GetChild and not detached, so they remain in the switch. Only states in
    // -2..20 are listed.
    template <typename Switch>
    void States(Switch& states, int depth)
    {
        for (int state = LowestKey; state <= HighestKey; ++state)
            if (auto* child = states.GetChild(state)) Node("state " + std::to_string(state), *child, depth + 1);
    }

private:
    // Writes the hit rectangle as left, top, right, bottom, then the codes in the order leave,
    // enter, press, click.
    void ResultButton(const std::string& name, CResultButton& button, int depth)
    {
        const RECT& hit = button.GetHitRect();
        std::ostringstream extra;
        extra << "hit (" << hit.left << ", " << hit.top << ", " << hit.right << ", " << hit.bottom << ") codes "
              << button.GetLeaveCode() << ' ' << button.GetEnterCode() << ' ' << button.GetPressCode() << ' '
              << button.GetClickCode();
        Line(depth, name, "result-button", Graphic(button.GetSprites()[0]), button, extra.str());
    }

    // The four parts are always written in this order, whatever their keys inside the gauge.
    void Gauge(const std::string& name, CGauge& gauge, int depth)
    {
        Line(depth, name, "gauge", "-", gauge);
        Node("bar", gauge.GetBar(), depth + 1);
        Node("separator", gauge.GetSeparator(), depth + 1);
        Node("maximum", gauge.GetMaximum(), depth + 1);
        Node("value", gauge.GetValueSwitch(), depth + 1);
    }

    void ValueMaxPanel(const std::string& name, CValueMaxPanel& panel, int depth)
    {
        Line(depth, name, "value-max-panel", "-", panel);
        Node("separator", panel.GetSeparator(), depth + 1);
        Node("maximum", panel.GetMaximum(), depth + 1);
        Node("value", panel.GetValueSwitch(), depth + 1);
    }

protected:
    // The text is converted to UTF-8 so golden files stay readable. The colour is written in hex,
    // then the stream goes back to decimal for the shadow.
    void Label(const std::string& name, CTextLabel& label, int depth)
    {
        const CFontSettings& font = label.GetFont();
        std::ostringstream extra;
        extra << '"' << ToUtf8(font.GetText()) << "\" size " << font.GetHeight() << " colour " << std::hex
              << font.GetColor() << std::dec << " shadow (" << font.GetShadowX() << ", " << font.GetShadowY() << ')';
        Line(depth, name, "label", "-", label, extra.str());
    }

private:
    std::ostringstream text_;
};

// The golden file's text; with QLN_UPDATE_GOLDEN=1 in the environment the
// file is written from `actual` instead (and the test still compares).
inline std::string Golden(const std::string& name, const std::string& actual)
{
    // One file per golden name under the fixture folder.
    const std::string path = QLN_FIXTURES "/widgets/golden/" + name;
    const char* update = std::getenv("QLN_UPDATE_GOLDEN");
    // In update mode the file is written before it is read, so the comparison that follows passes
    // with the new text.
    if (update && std::string(update) == "1") std::ofstream(path, std::ios::binary) << actual;
    std::ifstream file(path, std::ios::binary);
    // EXPECT rather than ASSERT: a missing file yields empty text, and the caller's comparison
    // fails as well.
    EXPECT_TRUE(file) << "no golden file " << path << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace QLN::WindowTest
