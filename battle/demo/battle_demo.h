// The battle demo scene (scene 9): one resolved exchange shown full screen.
// It loads what the participants name, builds every step at once, fades in,
// plays the steps over the attacker's background, fades out and returns. It
// reads no input and changes no game data.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "battle/demo/damage_number.h"
#include "battle/demo/demo_chara.h"
#include "battle/demo/demo_message_box.h"
#include "battle/demo/demo_msg.h"
#include "battle/demo/demo_timeline.h"
#include "battle/demo/one_shot_clip.h"
#include "framework/movie/embedded_symbol_library.h"
#include "framework/scene_manager.h"

namespace QLN {
class CBattleActionPart;
class CBattleExchange;
class CBattleReactionPart;
class CBattleRecordPart;
class CMovieLayer;
namespace Battle {
class CBattleBack;
}
} // namespace QLN

namespace QLN::Demo {

class CBattleDemoContext;
class CDemoStatusPanel;

class CBattleDemo : public CScene {
public:
    enum State { StatePlaying = 0, StateFadingIn = 1, StateFadingOut = 2 };
    static constexpr int FadeFrames = 15;
    static constexpr int CutInCount = 20;

    CBattleDemo();
    ~CBattleDemo() override;

    void OnInit(CSceneContext& parentContext) override;
    void Update(CSceneContext& parentContext) override;
    void UpdateChildren(CSceneContext& ownContext) override;
    void DrawChildren(CSceneContext& ownContext) override;

    // Loads the participants' files and appends every step of the exchange.
    void Compose(CSceneContext& parentContext);
    // The panel of the x index shows the record's unit and its caption.
    void SetPanelRecord(int record, int xIndex, CSceneContext& context);

    // Step builders. Chara c is demo character c (0 attacker, 1 defender,
    // 2 support attacker); the x index is the side (0 left, 1 right).
    std::unique_ptr<COneShotClip> AddEnterStep(int chara, int xIndex, bool opponent, bool entering);
    std::unique_ptr<COneShotClip> AddPoseResetStep(int chara, int xIndex, int frames, bool opponent);
    // 0..2: "DEFAULT" of that chara; 3: chara 0's opponent "DEF_DEFAULT".
    std::unique_ptr<CNode> GetDefaultPose(int index);
    std::unique_ptr<COneShotClip> AddSwapStep(int entering, int leaving, int xIndex);
    void AddCutInStep(int code, int side, int row, CMovieLayer& layer, bool throughAbility, int frames, int hold);
    static int GetCutInIndex(int abilityId, int side);
    static void AddPanelStep(int kind, int xIndex, int value, CMovieLayer& layer, int keyframeIndex);
    void AddAbilitySteps(const CBattleRecordPart& part, int side, int baseKey, COneShotClip& clip, int firstRow);
    std::unique_ptr<COneShotClip> AddReactionStep(int table, int hpBefore, int maximumHp, int damage, int xIndex,
                                                  const std::string& listName);
    void AddAttackSteps(int chara, const CBattleActionPart& strike, const CBattleReactionPart& reaction, int xIndex,
                        bool supportDefence);

    CDemoTimeline& GetTimeline() { return *timeline_; }
    CDemoChara& GetChara(int index) { return charas_[static_cast<size_t>(index)]; }
    const std::string& GetCutInName(int index) const;
    CDemoMsgTable& GetAttackTable(int record) { return messageTables_[static_cast<size_t>(record)].first; }
    CDemoMsgTable& GetReactionTable(int record) { return messageTables_[static_cast<size_t>(record)].second; }
    CDemoStatusPanel& GetPanel(int xIndex) { return *panels_[static_cast<size_t>(xIndex)]; }
    CDemoMessageBox& GetMessageBox() { return messageBox_; }
    CBattleDemoContext& GetDemoContext();

private:
    void ComposeNormalOrder(const CBattleExchange& exchange);
    void ComposeCounterFirst(const CBattleExchange& exchange);
    void AppendSupportAttack(const CBattleExchange& exchange);
    void Append(std::unique_ptr<CNode> step);
    // Opens on the first line the steps will show when a striker speaks it,
    // so the box is not empty while the first striker walks in and winds
    // up; a struck party's line waits for its blow.
    void ShowOpeningLine(CSceneContext& context);
    // The reaction of record `struck` from its unit's HP, shown with the
    // default pose and the reaction table of the same number.
    std::unique_ptr<COneShotClip> React(const CBattleExchange& exchange, int struck, int damage, int xIndex);

    std::array<CDemoChara, 3> charas_;
    CEmbeddedSymbolLibrary cutIns_;
    std::map<int, std::string> cutInNames_;
    std::array<std::pair<CDemoMsgTable, CDemoMsgTable>, 4> messageTables_; // attack, reaction per record
    std::unique_ptr<CDemoTimeline> timeline_;
    std::unique_ptr<Battle::CBattleBack> background_;
    std::array<std::unique_ptr<CDemoStatusPanel>, 2> panels_;
    CDemoMessageBox messageBox_;
    std::unique_ptr<CDamageNumber> damageNumber_;
};

} // namespace QLN::Demo
