// The base of the battle's command and system menus: when a menu opens, the
// game's own pointer glides onto its first row in three frames while the
// mouse is held; then the rows' buttons write their codes into its state.
#pragma once

#include <memory>

#include "framework/movie/tween.h"
#include "framework/widgets/menu_item.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

// One row's look: its background, its button's graphic and place, the
// button's hit width and the label's x (the button and label at y 4).
struct MenuRowLook {
    int background;
    int buttonGraphic;
    int buttonX;
    int hitWidth;
    int labelX;
};

class CMenuMode : public CWindowMode {
public:
    enum State { StateGlide = 0, StateChoosing = 1 };
    // Rows stand this far apart, the first at y 9.
    static constexpr int RowHeight = 24;
    static constexpr int FirstRowY = 9;
    // A row's choice button, under the row.
    static constexpr int RowButtonKey = 1;

protected:
    // The glide's end, the pointer's place over the first row.
    CMenuMode(int glideX, int glideY);

    // StateGlide; the glide starts from where the mouse is.
    void StartGlide(CSceneContext& context);
    // One frame of the glide; at its end StateChoosing and the input is open.
    void StepGlide(CSceneContext& context);
    static void SetInputLocked(CSceneContext& context, bool locked);
    // A row of the menu: background, choice button and label.
    static std::unique_ptr<CMenuItem> MakeRow(CSceneContext& context, const MenuRowLook& look, int code,
                                              const char* text);

private:
    CTween glide_;
};

} // namespace QLN::SLG
