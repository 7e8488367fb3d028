/*
 * The entry's chosen state becomes the menu's item code, then clears for the next click.
 */
#include "framework/widgets/menu_item.h"

#include "framework/widgets/button.h"

namespace QLN {

void CMenuItem::Update(CSceneContext& context)
{
    if (GetState() != CChoiceButton::ParentChosen) return;
    GetParent()->SetState(itemCode_);
    SetState(0);
}

} // namespace QLN
