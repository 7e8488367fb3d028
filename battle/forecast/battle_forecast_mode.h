// Mode 16, CBattleForecastMode: between the choice of a target and the
// exchange. It fills the four participant entries, shows both sides with
// their rates, lets the player choose supports and, when the player's unit
// is attacked, its reaction; on confirmation it resolves the whole exchange
// into the battle exchange at once: every draw of an exchange is taken here,
// none by what shows or applies it.
#pragma once

#include <array>

#include "battle/battle_log.h"
#include "framework/movie/tween.h"
#include "framework/node.h"
#include "tactics/world/battle_exchange.h"

namespace QLN {
class CWeaponAction;
}

namespace QLN::SLG {
class CUnit;
class CWorld;
} // namespace QLN::SLG

namespace QLN::SLG::Map {
class CMapCell;
}

namespace QLN::Battle {

// One participant as the forecast chose it.
struct CParticipantEntry {
    // The reactions of the defender and the support defender.
    static constexpr int Evade = -1;
    static constexpr int Defend = -2;
    static constexpr int CannotCounter = -3;

    int unitId = -1;            // -1: no such participant
    int weaponOrReaction = -1;  // attackers: weapon object; defenders: weapon object or a reaction
    int hitRate = 0;            // 200: sure hit; not clamped
    int hitModifier = 0;
};

// The forecast mode's sub-states; the windows' buttons ask for them.
enum ForecastSubState {
    ForecastGliding = 0,
    ForecastWaiting = 1,
    ForecastCancel = 2,
    ForecastConfirm = 3,
    ForecastChooseCounter = 4,
    ForecastEvade = 5,
    ForecastDefend = 6,
    ForecastChooseSupportWeapon = 7,
};

// The stored rate of a sure hit.
inline constexpr int SureHitRate = 200;

using ParticipantEntries = std::array<CParticipantEntry, CBattleExchange::RecordCount>;

class CSupportAttackWindow;
class CSupportDefenceWindow;
class CSupportWindow;

// Whether the unit standing on `from` reaches the height of `to`: within its
// jump, or anywhere while its FLY can be used.
bool CanReachHeight(const SLG::CUnit& unit, const SLG::Map::CMapCell& from, const SLG::Map::CMapCell& to,
                    SLG::CWorld& world);

class CBattleForecastMode : public CNodeList {
public:
    enum ChildKey {
        OpponentPanelKey = 0,
        OpponentWeaponKey = 1,
        PlayerPanelKey = 2,
        PlayerWeaponKey = 3,
        LeftSupportFrameKey = 4,
        RightSupportFrameKey = 5,
        SupportAttackKey = 6,
        SupportDefenceKey = 7,
        ChoiceKey = 8,
    };

    // Where the pointer glides to when the forecast opens, and how.
    static constexpr int GlideEndX = 511;
    static constexpr int GlideEndY = 380;
    static constexpr int GlideFrames = 3;
    static constexpr int GlideEdging = -60;

    // Builds the nine windows once.
    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    // Runs the sub-state: the glide, then waiting for the windows' buttons;
    // a cancel leaves -1 for the caller, a confirmation resolves the
    // exchange and leaves the battle-animation switch.
    void Update(CSceneContext& context) override;
    // The weapon list (mode 13) returned a counter or a support weapon.
    int OnResume(int returnedType, CSceneContext& context) override;
    // A window's button asks for what the mode does in its next update.
    void Request(ForecastSubState request) { SetState(request); }

    // The defender's and the attacker's shown rates after the defender's
    // reaction changed.
    void UpdateCounterRate(SLG::CWorld& world);

    // Shared with the windows that read them; the mode owns them.
    ParticipantEntries& GetEntries() { return entries_; }

    // The attacker's side among its four neighbours, ready, with support
    // attacks left, reaching its height and with a weapon for the exchange's
    // reach; in the order top, left, bottom, right.
    void FindSupportAttackers(const SLG::CUnit& attacker, CSupportAttackWindow& window, SLG::CWorld& world);
    // The defender's side among its four neighbours, with support defences
    // left and reaching its height.
    void FindSupportDefenders(const SLG::CUnit& defender, CSupportDefenceWindow& window, SLG::CWorld& world);

    // Resolves the exchange from the entries into the world's exchange and
    // clears the attack-range marks. Entries 0 and 1 that name no unit or
    // weapon object leave the exchange reset.
    void RunExchange(SLG::CWorld& world);
    // One strike of record `striker` against record `target`.
    void ResolveStrike(int striker, int target, int enSpent, int enCommitted, SLG::CWorld& world, int pendingDamage);
    // CRIMSON or the first learned magic barrier; true when one fired.
    bool TryBarrier(int& damage, const SLG::CUnit& target, CBattleRecordPart& recording, int enCommitted,
                    bool magicWeapon, SLG::CWorld& world);
    // True when the target's FORESIGHT turns a hit into a miss.
    bool TryAbilityDodge(const SLG::CUnit& target, SLG::CWorld& world);

private:
    // Opens the weapon list for `unitId` with the exchange's reach, STATUS
    // weapons left out; the acting unit is restored when it returns.
    void OpenWeaponList(int unitId, SLG::CWorld& world);
    void TakeListedWeapon(int weaponObject, SLG::CWorld& world);
    // The pointer glides from where it stands while the mouse is held off.
    void StartGlide(SLG::CWorld& world);
    void Glide(SLG::CWorld& world);
    // Locks input and returns with `result` on the value stack.
    void Finish(int result, SLG::CWorld& world);
    int DefenderWeaponKey() const { return playerAttacks_ ? OpponentWeaponKey : PlayerWeaponKey; }
    int AttackerWeaponKey() const { return playerAttacks_ ? PlayerWeaponKey : OpponentWeaponKey; }

    // The windows for the opening exchange; the player's unit on the right.
    void FillWindows(SLG::CUnit& attacker, SLG::CUnit& defender, bool statusWeapon, SLG::CWorld& world);
    void ShowColumn(int panelKey, int weaponKey, SLG::CUnit& unit, const CParticipantEntry& entry, bool isDefender,
                    SLG::CWorld& world);
    // Slots `window` with the neighbours of the cell that pass `accepts`.
    template <typename Accepts>
    void FindNeighbours(int cell, CSupportWindow& window, SLG::CWorld& world, Accepts accepts);

    void FillAttacker(SLG::CWorld& world, const SLG::CUnit& attacker, const CWeaponAction& weapon,
                      const SLG::CUnit& defender);
    void FillDefender(SLG::CWorld& world, const SLG::CUnit& attacker, const CWeaponAction& weapon,
                      SLG::CUnit& defender);
    // The entry's rate and modifier from CalcHitRate's answer.
    void SetRate(CParticipantEntry& entry, const SLG::CUnit& striker, const CWeaponAction& weapon,
                 const SLG::CUnit& target, SLG::CWorld& world) const;

    // False, with a log line, when entry 0 or 1 names nothing usable.
    bool TakeParticipants(SLG::CWorld& world);
    bool CounterComesFirst(SLG::CWorld& world);
    void RunNormalOrder(SLG::CWorld& world);
    void RunCounterFirst(SLG::CWorld& world);
    void RunSupportAttack(SLG::CWorld& world);
    // The support defender takes the attack the defender would have taken;
    // the discarded resolution's traces on the defender are undone.
    void InterceptBySupportDefender(SLG::CWorld& world, int enSpent, bool defenderEndured);
    // EN the counter committed, when it took place.
    int CounterCommitted(const CBattleExchange& exchange) const;
    bool RollHit(int striker, int target, SLG::CUnit& strikerUnit, SLG::CUnit& targetUnit,
                 const CWeaponAction& weapon, SLG::CWorld& world);
    // Damage of a hit before the defence and the barriers; draws the critical roll.
    int RollDamage(int striker, int target, SLG::CUnit& strikerUnit, SLG::CUnit& targetUnit,
                   const CWeaponAction& weapon, SLG::CWorld& world);
    // Whether the strike is lethal, and what it writes then.
    void SettleDamage(int striker, int damage, int pendingDamage, SLG::CUnit& strikerUnit,
                      const SLG::CUnit& targetUnit, SLG::CWorld& world);
    // The entry's unit, or its weapon object (entries 0 and 2) or counter
    // weapon (entry 1); null when the entry names none.
    SLG::CUnit* EntryUnit(int index, SLG::CWorld& world) const;
    CWeaponAction* EntryWeapon(int index, SLG::CWorld& world) const;
    // The attack's distance and the attacker's weapon range, for the log.
    AttackReach ReachOfAttack(SLG::CWorld& world) const;

    ParticipantEntries entries_;
    int distance_ = -1;
    int heightDifference_ = 0;
    int savedActingUnit_ = -1;
    bool playerAttacks_ = true;
    CTween glide_;
};

} // namespace QLN::Battle
