// The stages' scripted duels: each fills the exchange from a constant row
// (fighters, weapon, damage, outcome, reaction lists) and plays it through
// the battle animation. Two duels of the last stage change MERRIT's HP.
#pragma once

#include "tactics/modes/duel_event.h"

namespace QLN::SLG {

class CUnit;

struct DuelRow {
    const char* name;              // the stage function the duel stands for
    int battleAnimation;           // -8 while the duel plays
    bool attackerIsPlayer;
    const char* attacker;          // record 0
    const char* defender;          // record 1
    const char* supportDefender;   // record 3; null for none
    const char* weapon;
    int damage;
    int defenderOutcome;
    const char* defenderReaction;   // record 1's reaction list ("" lets the demo choose)
    const char* supportReaction;    // record 3's
};

extern const DuelRow OskelVsMoldran;
extern const DuelRow OskelWithVestorVsMoldran;
extern const DuelRow IsoldVsMerrit;
extern const DuelRow PellanVsMerrit;

class CStageDuel : public CDuelEvent {
public:
    explicit CStageDuel(const DuelRow& row) : row_(row) {}

    void OnInit(CSceneContext& context) override;

protected:
    // The damage shown, asked once the fighters are named.
    virtual int Damage(CWorld& world) { return row_.damage; }
    // Runs once the exchange is set up and only when it can be shown.
    virtual void AfterSetUp(CWorld& world) {}

    CUnit* Defender() const;

private:
    const DuelRow& row_;
};

// Takes a tenth of MERRIT's HP, shown in the duel and taken after it.
class CIsoldVsMerritDuel : public CStageDuel {
public:
    using CStageDuel::CStageDuel;

protected:
    int Damage(CWorld& world) override;
    void AfterBattle(CWorld& world) override;

private:
    int keptDamage_ = 0;
};

// The rescue: MERRIT recovers the 7800 the strike shows (never taken off),
// and the duel plays on the throne hall's background.
class CPellanVsMerritDuel : public CStageDuel {
public:
    using CStageDuel::CStageDuel;

protected:
    void AfterSetUp(CWorld& world) override;
};

} // namespace QLN::SLG
