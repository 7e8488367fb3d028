// Clicks for the battle forecast in tests that run it on a field battle, as
// a player gives them: the pointer moves in the next frame and the button
// goes down and up two frames later.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/forecast/forecast_choice_window.h"
#include "framework/widgets/button.h"
#include "framework/windows/window_builder.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::Battle::Testing {

inline void PlayLines(SLG::Testing::BattleGame& game, const std::string& lines)
{
    std::string error;
    EXPECT_TRUE(game.Script().Parse(lines, error)) << error;
}

inline void ScriptClick(SLG::Testing::BattleGame& game, int x, int y)
{
    const int next = game.FramesRead() + 1;
    PlayLines(game, std::to_string(next) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                        std::to_string(next + 2) + " tap left\n");
}

// A click in the middle of the button's hit rectangle.
inline void ScriptClick(SLG::Testing::BattleGame& game, CButton& button)
{
    const NodeTransform at = button.GetTransform(true);
    const RECT& hit = button.GetHitRect();
    ScriptClick(game, at.x + (hit.left + hit.right) / 2, at.y + (hit.top + hit.bottom) / 2);
}

inline void ScriptRightClick(SLG::Testing::BattleGame& game)
{
    PlayLines(game, std::to_string(game.FramesRead() + 1) + " tap right\n");
}

// The forecast on top of the mode stack when it waits for a choice, else null.
inline CBattleForecastMode* WaitingForecast(SLG::Testing::FieldBattle& battle)
{
    if (battle.modeStack->GetCurrentType() != SLG::ModeBattleForecast) return nullptr;
    auto* forecast = dynamic_cast<CBattleForecastMode*>(battle.modeStack->GetCurrentScene().get());
    return forecast != nullptr && forecast->GetState() == ForecastWaiting ? forecast : nullptr;
}

// A button of the forecast's choice window.
inline CButton& ChoiceButton(CBattleForecastMode& forecast, int key)
{
    return BuiltChild<CButton>(BuiltChild<CForecastChoiceWindow>(forecast, CBattleForecastMode::ChoiceKey), key);
}

// Waits for the forecast, then confirms it; false when it never waited.
inline bool ConfirmForecast(SLG::Testing::FieldBattle& battle, int frames = 60)
{
    if (!battle.RunUntil([&] { return WaitingForecast(battle) != nullptr; }, frames)) return false;
    ScriptClick(battle.game, ChoiceButton(*WaitingForecast(battle), CForecastChoiceWindow::ConfirmKey));
    return true;
}

} // namespace QLN::Battle::Testing
