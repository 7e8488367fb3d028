// A test player for the player's phase of a running battle. After every
// frame it reads the world (the units, their cells and states, the marked
// ranges and the top mode with its shown rows) and answers as a player would,
// with the mouse and buttons of the headless input script; it never calls a
// mode. Each ready player unit in id order attacks the weakest enemy in
// reach, moving towards the nearest enemy first when none is; units of the
// hint are left alone; then the system menu ends the phase, or once, when
// asked, suspends the battle instead. Messages and notices are clicked through. What it pressed is kept as a script for
// --input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/button.h"
#include "framework/windows/yes_no_dialog.h"
#include "framework/widgets/menu_item.h"
#include "platform/input_script.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/menu_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/player_phase_mode.h"
#include "tactics/modes/system_menu_mode.h"
#include "tactics/modes/unit_menu_mode.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Testing {

class CBattleBot {
public:
    static constexpr int ScreenWidth = 640;
    static constexpr int ScreenHeight = 480;

    // `leftAlone`: character ids of the units the bot never commands.
    CBattleBot(CInputScript& script, std::set<int> leftAlone) : script_(script), leftAlone_(std::move(leftAlone)) {}

    // After the frame `frame` has run: the bot's answer goes into the
    // following frames.
    void AfterFrame(int frame, CWorld& world)
    {
        if (frame < busyUntil_) return;
        const CSmartPointer<CModeStack>& stack = world.GetModeStack();
        if (!stack || stack->IsEmpty()) return;
        CCompositeNode* mode = stack->GetCurrentScene().get();
        if (mode == nullptr) return;
        Answer(frame, stack->GetCurrentType(), *mode, world);
    }

    // At the next phase end the system menu's 中断 instead, "はい" to saving,
    // and `leave` as the answer to going back to the title; once.
    void SuspendOnce(bool leave)
    {
        suspendPending_ = true;
        leaveForTitle_ = leave;
    }

    const std::string& Recording() const { return recording_; }
    // The questions and notices met from the 中断 to the title question, in order.
    std::vector<int> suspendModes;
    // How many attacks, moves and phase ends the bot chose.
    int attacks = 0;
    int moves = 0;
    int phaseEnds = 0;

private:
    void Answer(int frame, int type, CCompositeNode& mode, CWorld& world)
    {
        switch (type) {
        case ModePlayerPhase:
            if (mode.GetState() == CPlayerPhaseMode::StatePointing) Point(frame, world);
            break;
        case ModeUnitMenu:
            if (mode.GetState() == CMenuMode::StateChoosing) Command(frame, dynamic_cast<CUnitMenuMode&>(mode), world);
            break;
        case ModeWeaponSelect:
            if (mode.GetState() == CWeaponSelectMode::StateChoosing || mode.GetState() == CWeaponSelectMode::StateHovered)
                Weapon(frame, dynamic_cast<CWeaponSelectMode&>(mode), world);
            break;
        case ModeTargetSelect:
            if (mode.GetState() == 0) Target(frame, world);
            break;
        case ModeMoveDestination:
            if (mode.GetState() == 0) Destination(frame, world);
            break;
        case ModeSystemMenu:
            if (mode.GetState() == CMenuMode::StateChoosing) SystemMenu(frame, mode);
            break;
        case ModeSaveConfirm:
        case ModeTitleConfirm:
            if (mode.GetState() == CYesNoDialog::AnswerNone) AnswerQuestion(frame, type, mode);
            break;
        case ModeUnitInfo:
            RightClick(frame);
            break;
        case ModeConditionNotice:
            if (suspending_) NoteSuspendMode(type);
            LeftClick(frame, ScreenWidth / 2, ScreenHeight / 2);
            break;
        case ModeWaitInput:
        case ModeExperience:
        case ModePenalty:
            LeftClick(frame, ScreenWidth / 2, ScreenHeight / 2);
            break;
        default:
            // Stage functions show the map's messages.
            if (type >= ModeFirstFunction) LeftClick(frame, ScreenWidth / 2, ScreenHeight / 2);
            break;
        }
    }

    void Point(int frame, CWorld& world)
    {
        const int turn = world.ReadVariable(VarTurn);
        if (turn != turn_) {
            turn_ = turn;
            givenUp_.clear();
            tried_.clear();
            noTarget_.clear();
        }
        for (const auto& [id, unit] : world.GetUnits()) {
            if (unit->side != SidePlayer || unit->position.state != UnitReady || unit->position.cell < 0 ||
                leftAlone_.contains(unit->status.characterId) || givenUp_.contains(id))
                continue;
            if (!OnScreen(world, unit->position.cell)) continue;
            ClickCell(frame, world, unit->position.cell);
            return;
        }
        // No one left to command: the system menu from an empty cell.
        for (int cell = 0; world.GetMap() && cell < world.GetMap()->GetCellCount(); ++cell) {
            Map::CMapCell* mapCell = world.GetCell(cell);
            if (mapCell == nullptr || mapCell->GetFigureUnitId() >= 0 || !OnScreen(world, cell)) continue;
            ClickCell(frame, world, cell);
            return;
        }
    }

    void Command(int frame, CUnitMenuMode& menu, CWorld& world)
    {
        const CUnit* unit = world.GetActingUnit();
        if (unit == nullptr) return;
        const std::vector<int> items = menu.GetShownItems();
        const auto shown = [&items](int item) { return std::find(items.begin(), items.end(), item) != items.end(); };
        const std::pair<int, int> here{unit->id, unit->position.cell};
        int choice = -1;
        if (shown(CUnitMenuMode::ItemAttack) && tried_.insert({here, CUnitMenuMode::ItemAttack}).second) {
            choice = CUnitMenuMode::ItemAttack;
        } else if (shown(CUnitMenuMode::ItemMove) && unit->position.state == UnitReady &&
                   tried_.insert({here, CUnitMenuMode::ItemMove}).second) {
            choice = CUnitMenuMode::ItemMove;
        } else if (shown(CUnitMenuMode::ItemWait)) {
            choice = CUnitMenuMode::ItemWait;
        }
        if (choice < 0) {
            // Nothing to do from here: leave the unit be for this phase.
            givenUp_.insert(unit->id);
            RightClick(frame);
            return;
        }
        const int row = static_cast<int>(std::find(items.begin(), items.end(), choice) - items.begin()) -
                        (shown(CUnitMenuMode::ItemRightClick) ? 1 : 0);
        ClickRow(frame, menu, FirstCommandRowKey + row);
    }

    void Weapon(int frame, CWeaponSelectMode& list, CWorld& world)
    {
        // The list comes back after a target pick found no one: give up.
        if (const CUnit* unit = world.GetActingUnit(); unit && noTarget_.contains({unit->id, unit->position.cell})) {
            RightClick(frame);
            return;
        }
        for (int row = 0; row < CWeaponSelectMode::RowCount; ++row) {
            CWeaponSelectRow& entry = list.GetRow(row);
            if (!entry.IsActive() || !entry.IsUsable()) continue;
            ClickButton(frame, dynamic_cast<CButton&>(*entry.FindChild(CWeaponInfoWindow::KeyRowButton)));
            return;
        }
        RightClick(frame);
    }

    // The weakest enemy on a marked cell of the attack range.
    void Target(int frame, CWorld& world)
    {
        const CUnit* weakest = nullptr;
        for (int cell : world.GetHighlightSet()) {
            Map::CMapCell* mapCell = world.GetCell(cell);
            if (mapCell == nullptr || mapCell->GetMarker()->attackRange < 0) continue;
            const CUnit* unit = world.GetUnit(mapCell->GetFigureUnitId());
            if (unit == nullptr || unit->side == SidePlayer || !IsUnitAlive(*unit)) continue;
            if (weakest == nullptr || unit->status.GetHp() < weakest->status.GetHp()) weakest = unit;
        }
        if (weakest == nullptr || !OnScreen(world, weakest->position.cell)) {
            if (const CUnit* unit = world.GetActingUnit()) noTarget_.insert({unit->id, unit->position.cell});
            RightClick(frame);
            return;
        }
        if (ClickCell(frame, world, weakest->position.cell)) ++attacks;
    }

    // The free cell of the move range nearest to an enemy.
    void Destination(int frame, CWorld& world)
    {
        const CUnit* mover = world.GetActingUnit();
        long best = std::numeric_limits<long>::max();
        int bestCell = -1;
        for (int cell : world.GetHighlightSet()) {
            Map::CMapCell* mapCell = world.GetCell(cell);
            int x = 0;
            int y = 0;
            if (mapCell == nullptr || mapCell->GetMarker()->moveRange < 0 || mapCell->GetFigureUnitId() >= 0 ||
                (mover != nullptr && cell == mover->position.cell) || !CellPoint(world, cell, x, y))
                continue;
            const long distance = DistanceToNearestEnemy(world, x, y);
            if (distance < best) {
                best = distance;
                bestCell = cell;
            }
        }
        if (bestCell < 0) {
            RightClick(frame);
            return;
        }
        if (ClickCell(frame, world, bestCell)) ++moves;
    }

    static long DistanceToNearestEnemy(CWorld& world, int x, int y)
    {
        long nearest = std::numeric_limits<long>::max();
        for (const auto& [id, unit] : world.GetUnits()) {
            if (unit->side == SidePlayer || unit->position.cell < 0 || !IsUnitAlive(*unit) || !world.GetMap()) continue;
            int enemyX = 0;
            int enemyY = 0;
            world.GetMap()->GetCellPosition(unit->position.cell, enemyX, enemyY, true);
            // Cells are twice as wide as high on screen.
            const long dx = std::labs(enemyX + CellCentreX - x);
            const long dy = 2 * std::labs(enemyY + CellCentreY - y);
            nearest = std::min(nearest, dx + dy);
        }
        return nearest;
    }

    void SystemMenu(int frame, CCompositeNode& menu)
    {
        if (suspendPending_) {
            suspendPending_ = false;
            suspending_ = true;
            ClickRow(frame, menu, CSystemMenuMode::StateSuspend);
            return;
        }
        ++phaseEnds;
        ClickRow(frame, menu, CSystemMenuMode::StateEndPhase);
    }

    // "はい" to saving; the hint's answer to going back to the title.
    void AnswerQuestion(int frame, int type, CCompositeNode& dialog)
    {
        NoteSuspendMode(type);
        const bool yes = type == ModeSaveConfirm || leaveForTitle_;
        if (type == ModeTitleConfirm) suspending_ = false;
        ClickButton(frame, dynamic_cast<CButton&>(*dialog.FindChild(yes ? YesButtonKey : NoButtonKey)));
    }

    // Once per mode: an answer that missed is given again.
    void NoteSuspendMode(int type)
    {
        if (suspendModes.empty() || suspendModes.back() != type) suspendModes.push_back(type);
    }

    void ClickRow(int frame, CCompositeNode& menu, int rowKey)
    {
        auto& row = dynamic_cast<CMenuItem&>(*menu.FindChild(rowKey));
        ClickButton(frame, dynamic_cast<CButton&>(*row.FindChild(MenuRowButtonKey)));
    }

    void ClickButton(int frame, CButton& button)
    {
        const NodeTransform at = button.GetTransform(true);
        const RECT& hit = button.GetHitRect();
        LeftClick(frame, at.x + (hit.left + hit.right) / 2, at.y + (hit.top + hit.bottom) / 2);
    }

    // The screen point inside the cell; false when it is off the screen.
    static bool CellPoint(CWorld& world, int cell, int& x, int& y)
    {
        if (!world.GetMap() || !world.GetMap()->GetCellPosition(cell, x, y, true)) return false;
        x += CellCentreX;
        y += CellCentreY;
        return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
    }

    static bool OnScreen(CWorld& world, int cell)
    {
        int x = 0;
        int y = 0;
        return CellPoint(world, cell, x, y);
    }

    // The markers' hit rectangles overlap their neighbours', so the pointer
    // first rests on points of the cell until the map takes it as the cursor
    // cell, and only then clicks. True once it clicked; a cell that none of
    // the points reaches is clicked at its centre.
    bool ClickCell(int frame, CWorld& world, int cell)
    {
        if (aimCell_ == cell && world.GetCursorCellIndex() == cell) {
            aimCell_ = -1;
            Play(std::to_string(frame + 1) + " tap left\n");
            busyUntil_ = frame + SettleFrames;
            return true;
        }
        aimPoint_ = aimCell_ == cell ? aimPoint_ + 1 : 0;
        aimCell_ = cell;
        int x = 0;
        int y = 0;
        CellPoint(world, cell, x, y);
        if (aimPoint_ >= static_cast<int>(std::size(AimOffsets))) {
            aimCell_ = -1;
            LeftClick(frame, x, y);
            return true;
        }
        x += AimOffsets[aimPoint_].first;
        y += AimOffsets[aimPoint_].second;
        Play(std::to_string(frame + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n");
        busyUntil_ = frame + AimFrames;
        return false;
    }

    // The pointer moves, then the button goes down and up two frames later.
    void LeftClick(int frame, int x, int y)
    {
        Play(std::to_string(frame + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
             std::to_string(frame + 3) + " tap left\n");
        busyUntil_ = frame + SettleFrames;
    }

    void RightClick(int frame)
    {
        Play(std::to_string(frame + 1) + " tap right\n");
        busyUntil_ = frame + SettleFrames;
    }

    void Play(const std::string& lines)
    {
        std::string error;
        EXPECT_TRUE(script_.Parse(lines, error)) << error;
        recording_ += lines;
    }

    static constexpr int CellCentreX = 32;
    static constexpr int CellCentreY = 8;
    static constexpr int SettleFrames = 6;
    static constexpr int AimFrames = 2;
    // From the cell's centre.
    static constexpr std::pair<int, int> AimOffsets[] = {{0, 0}, {0, -3}, {0, 3}, {-12, 0}, {12, 0}};
    static constexpr int FirstCommandRowKey = 4;
    static constexpr int MenuRowButtonKey = 1;
    static constexpr int YesButtonKey = 3;
    static constexpr int NoButtonKey = 5;

    CInputScript& script_;
    std::set<int> leftAlone_;
    std::string recording_;
    int busyUntil_ = 0;
    int aimCell_ = -1;   // the cell the pointer rests on, -1 when none
    int aimPoint_ = 0;   // its offset tried
    int turn_ = -1;
    bool suspendPending_ = false;
    bool suspending_ = false;
    bool leaveForTitle_ = false;
    std::set<int> givenUp_;
    // (unit, cell) and the command already tried from there.
    std::set<std::pair<std::pair<int, int>, int>> tried_;
    // (unit, cell) from which no enemy was in reach.
    std::set<std::pair<int, int>> noTarget_;
};

} // namespace QLN::SLG::Testing
