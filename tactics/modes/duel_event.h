// The base of the stages' scripted duels: instead of resolving an attack by
// the rules, a stage fills the exchange with chosen fighters, weapons,
// damage and messages, and the battle animation shows it. The animation
// switch in force before the duel is restored afterwards.
#pragma once

#include <string>
#include <string_view>

#include "framework/node.h"
#include "platform/smart_pointer.h"

namespace QLN {
class CBattleExchange;
}

namespace QLN::SLG {

class CWorld;

class CDuelEvent : public CCompositeNode {
public:
    enum State { StateIdle = 0, StateAnimation = 1, StateAfterBattle = 2, StateDone = 3 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    // Clears the exchange for a new duel of the attacker's side.
    void Begin(bool attackerIsPlayer);
    // The record's unit; for record 0 also the background of its cell. An
    // unknown unit leaves the record empty (and the background 0).
    void SetFighter(CWorld& world, int unitId, int record);
    void SetFighterByName(CWorld& world, std::string_view unitName, int record);
    // Record a's strike with the named weapon, and the reaction to it in
    // record b (record a's own when `own`).
    void SetAttack(CWorld& world, int recordA, int recordB, std::string_view weaponName, int damage, bool destroyed,
                   const std::string& messageKey, int outcome, const std::string& reactionText, bool own);
    // The support defender's words: record 3's reaction.
    void SetDemoMessage(CWorld& world, const std::string& text);

    const CSmartPointer<CBattleExchange>& GetExchange() const { return exchange_; }

protected:
    // Runs once after the animation; nothing in the base.
    virtual void AfterBattle(CWorld& world) {}
    // Whether the exchange can be shown: the animation reads record 0's
    // unit and weapon and the struck party of record 1.
    bool CanShow() const;

private:
    void Restore(CWorld& world);
    int DemoMessageOf(CWorld& world, int record) const;

    int savedAnimation_ = 0;
    CSmartPointer<CBattleExchange> exchange_;
};

} // namespace QLN::SLG
