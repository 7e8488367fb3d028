// Small two- and four-part panels: an icon and a number (the status marks
// over a unit's figure), the same with a bar under it, and a label with a
// number. They only draw, and draw their parts whatever the parts' flags.
#pragma once

#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/widgets/adopt_parts.h"

namespace QLN {

// The draw pass only, when visible.
class CPanelNode : public CNode {
public:
    void Dispatch(CSceneContext& context) override
    {
        if (!context.pass && IsVisible()) Draw(context);
    }
};

class CIconNumberPanel : public CPanelNode {
public:
    CIconNumberPanel() { AdoptParts(*this, {&icon_, &number_}); }

    CSpriteNode& GetIcon() { return icon_; }
    CNumberNode& GetNumber() { return number_; }

    // Icon, then number.
    void Draw(CSceneContext& context) override;

private:
    CSpriteNode icon_;
    CNumberNode number_;
};

class CIconNumberBarPanel : public CIconNumberPanel {
public:
    CIconNumberBarPanel() { AdoptParts(*this, {&barBackground_, &bar_}); }

    CSpriteNode& GetBarBackground() { return barBackground_; }
    CSizeSpriteNode& GetBar() { return bar_; }

    // Bar background, bar, icon, number.
    void Draw(CSceneContext& context) override;

private:
    CSpriteNode barBackground_;
    CSizeSpriteNode bar_;
};

class CLabelNumberPanel : public CPanelNode {
public:
    CLabelNumberPanel() { AdoptParts(*this, {&label_, &number_}); }

    CTextLabel& GetLabel() { return label_; }
    CNumberNode& GetNumber() { return number_; }

    // Label, then number.
    void Draw(CSceneContext& context) override;

private:
    CTextLabel label_;
    CNumberNode number_;
};

} // namespace QLN
