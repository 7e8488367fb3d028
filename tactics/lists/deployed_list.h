// The system menu's list of deployed units (mode 39): the player's living
// units as figures in a square grid, 18 to a page. Pointing at one shows
// its summary card; choosing one centres the map on it and glides the
// pointer onto its cell.
#pragma once

#include <array>
#include <memory>

#include "framework/widgets/unit_button.h"
#include "tactics/lists/unit_list_page.h"
#include "tactics/lists/unit_list_window.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CUnit;
class CUnitCard;
class CWorld;

// A unit's figure with its id, level, experience, and HP, EN and SP with
// bars; it reports to its list and makes its unit the target unit.
class CUnitCell : public CUnitButton {
public:
    static constexpr int FullBar = 256;

    // -1: the cell shows no unit.
    void SetUnitId(int unitId) { unitId_ = unitId; }
    int GetUnitId() const { return unitId_; }
    // Takes the figure and the marks of its unit; a unit the world lacks
    // changes nothing.
    void Reset(CSceneContext& context) override;
    void OnEnter(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;

    // current x 256 / maximum; 0 for a maximum of 0 or less.
    static int BarScale(int current, int maximum);

private:
    void ShowUnit(CUnit& unit);
    void Report(int listState, CSceneContext& context);
    void SetBarMark(int mark, int current, int maximum);

    int unitId_ = -1;
};

// 18 cells, 6 a row, 70 pixels apart.
class CUnitGridWindow : public CUnitListWindow {
public:
    static constexpr int CellCount = 18;
    static constexpr int CellsPerRow = 6;
    static constexpr int CellSpacing = 70;

    void OnInit(CSceneContext& context) override;
    // Every cell's unit id -1, and none listed.
    void ClearUnits() override;
    // Lists the cell of that number with the unit's id, once however often
    // it is given one; unit -1 takes the cell off the list. A number outside
    // 0..17 is refused. The cell shows the unit from the grid's next Reset.
    void SetUnit(int cellNumber, int unitId) override;
    // Every listed cell takes its unit's values.
    void Reset(CSceneContext& context) override;
    CUnitCell& GetOwnCell(int number) { return *cells_[static_cast<std::size_t>(number)]; }

protected:
    void PlaceCell(int index, CNode& cell) override;

private:
    std::array<std::unique_ptr<CUnitCell>, CellCount> cells_;
};

class CDeployedListPage : public CUnitListPage {
public:
    // The window, then each page's cells.
    void OnInit(CSceneContext& context) override;
    // The first 18 living player units in side-list order on page 0, the
    // next 18 on page 1, each cell refreshed; more take no cell.
    void Reset(CSceneContext& context) override;

protected:
    std::unique_ptr<CUnitListWindow> MakePage() override { return std::make_unique<CUnitGridWindow>(); }
    void OnCellReport(int report, CSceneContext& context) override;
};

class CDeployedListMode : public CWindowMode {
public:
    enum State { StateOpen = 0, StateHovered = 1, StateChosen = 2, StateCancelled = 3, StateGlided = 4 };
    static constexpr int PageKey = 1;
    static constexpr int CardKey = 2;
    static constexpr int GlideFrames = 1;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    CDeployedListPage& GetPage() { return *page_; }
    // Hidden until a unit is pointed at.
    CUnitCard& GetCard() { return *card_; }

private:
    // Centres the map on the target unit and glides the pointer to its cell;
    // nothing for a unit off the map.
    void GoToUnit(CWorld& world);
    void Close(CSceneContext& context, int result);

    CDeployedListPage* page_ = nullptr;
    CUnitCard* card_ = nullptr;
};

} // namespace QLN::SLG
