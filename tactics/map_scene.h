// CMapScene: one battle. It owns the battle's world, builds the map, the
// message panel and the mode stack from the stage file, hands animated
// exchanges to the battle demo between fades, and gives the verdict back to
// the chapter driver. It also writes the suspend file "data.con" and resumes
// a suspended battle from it, without touching the campaign when it cannot.
#pragma once

#include <string>

#include "tactics/modes/dialogs/suspend_file_writer.h"
#include "tactics/world/battle_owner.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

class CStage;

class CMapScene : public CBattleOwner, public ISuspendFileWriter {
public:
    enum ChildKey : int { KeyMap = 0, KeyMessagePanel = 1, KeyModeStack = 2 };
    static constexpr int FadeFrames = 30;
    // The result that sends the chapter driver back to the title.
    static constexpr int ResultToTitle = -1;

    CMapScene();
    // The children go before the world they point into; the exchange, which
    // outlives the battle, loses its links to the units and weapons.
    ~CMapScene() override;

    // Pops the stage (and, for a stage of 0 or more, the bonus state) from
    // the caller's stack, then starts or resumes the battle.
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    // Back from the battle demo: the picture fades in before the battle goes on.
    int OnResume(int returnedType, CSceneContext& context) override;

    // The campaign record, then the world record, written to the suspend
    // file in one step; false when the file could not be written (the old
    // file stays), and without a write when the battle's chapter is not one
    // of the scenario list (a --stage battle), which no continue could find.
    bool SaveSuspendFile() override;
    // "savedata\data.con" in the user folder.
    static std::string MakeSuspendFilePath();
    // Where a suspend file that cannot be resumed is moved, for inspection.
    static std::string MakeDamagedSuspendFilePath();

    CWorld& GetWorld();
    // The file of the current chapter's battle step; empty when the chapter
    // has no battle step of that number.
    static std::string FindBattleStepFile(CWorld& world, int stage);

private:
    void StartBattle(CSceneContext& context);
    void ResumeBattle(CSceneContext& context);
    // The world and the temporary campaign from the file, both checked; an
    // empty answer on success, else what is wrong. The game's campaign is
    // the file's afterwards only on success.
    std::string ReadSuspendFile();
    // The map of the world's program and the stage of its type, with the
    // mode stack that runs it; what is missing when nothing could be built
    // (no stage class, no map, a loaded unit on a cell the map lacks).
    std::string BuildBattle(bool freshStart);
    // The battle cannot run: the reason (when given) on standard error, the
    // result -1 for the caller, and back at the next update.
    void Abandon(CSceneContext& context, const std::string& reason);
    // A file that cannot be resumed moves to "data.con.bad", so the title no
    // longer offers a continue that fails again; one line says why.
    static void SetSuspendFileAside(const std::string& reason);
    void Leave(CSceneContext& context);
    // The campaign log's lines: the world built ("start") or restored
    // ("resume"), and the result the scene leaves with.
    void LogBattleBuilt(bool resumed);
    void LogBattleLeft(int result);
};

// The figure of a loaded unit on its cell; nothing when the unit, its cell
// index or the cell is missing.
void LoadUnitDirectionSprites(CWorld& world, int unitId);

} // namespace QLN::SLG
