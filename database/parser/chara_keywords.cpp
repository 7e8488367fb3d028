// The keywords of the character and growth files, numbered in list order.
#include "database/parser/chara_keywords.h"

#include <initializer_list>

namespace QLN::Parser {
namespace {

// Numbers run from 0 in list order, so a keyword's number is its position. Inserting or reordering
// a name renumbers every keyword after it. Each table is separate, so one word in two tables can
// carry two different numbers.
void AddNumbered(boost::spirit::classic::symbols<int>& table, std::initializer_list<const char*> keywords)
{
    int number = 0;
    for (const char* keyword : keywords) table.add(keyword, number++);
}

} // namespace

CNatureKeywords::CNatureKeywords()
{
    // WEAK is 0, NORMAL 1, STRONG 2, VERYSTRONG 3.
    AddNumbered(*this, {"WEAK", "NORMAL", "STRONG", "VERYSTRONG"});
}

CGrowthTypeKeywords::CGrowthTypeKeywords()
{
    // There are fifteen growth types, 0 to 14. They are matched exactly as spelled here:
    // FIGHT_STANDART is 0 and MAGIC_STANDART is 5.
    AddNumbered(*this, {"FIGHT_STANDART", "FIGHT_VERSATILITY", "FIGHT_DEFENCE", "FIGHT_MAGIC", "FIGHT_SLOW",
                        "MAGIC_STANDART", "MAGIC_VERSATILITY", "MAGIC_FIGHT", "MAGIC_DEFENCE", "MAGIC_SLOW",
                        "BACKUP_DEFENCE", "BACKUP_AVOID", "BACKUP_SP", "VERSATILITY_STANDART", "VERSATILITY_SLOW"});
}

CSpiritKeywords::CSpiritKeywords()
{
    // There are thirty-three spirit commands, 0 to 32: FIREBALL is 0 and PRAY is 32. CONCENT, SYNC
    // and WEAK get numbers here that are independent of the same words in the other tables.
    AddNumbered(*this, {"FIREBALL", "SPIRIT", "AVOID", "TOUGH", "DEFENCE", "CONCENT", "HIT", "SYNC",
                        "ACC", "JUMP", "AWAKE", "AGAIN", "GUTS", "VERYGUTS", "TRUST", "FRIEND",
                        "SUPPLY", "HOPE", "POWER", "ENCOURAGE", "SNIPE", "DIRECT", "CHARGE", "SPY",
                        "WEAK", "EASYON", "MIRACLE", "FORTUNE", "BLESS", "EFFORT", "CHEER", "FAITH",
                        "PRAY"});
}

CAbilityKeywords::CAbilityKeywords()
{
    // There are fifty abilities, 0 to 49: SPECTER is 0 and EN_RECOVER_L is 49.
    AddNumbered(*this, {"SPECTER", "MAGICIAN", "VAMPIRE", "FUNDPOWER", "COUNTER",
                        "BACKUPATTACK", "BACKUPDEFENCE", "LINKAGEATTACK", "ATTACKER", "REVENGE",
                        "GUARD", "BREAKLINE", "HITAWAY", "MAGICSAVE", "BATTLESPIRIT",
                        "FIGHTUP", "MENTAL_AVOID", "MENTAL_DAMAGE", "SPUP", "SPRECOVER",
                        "CONCENT", "LUCKY", "MAGICBARRIER_A", "MAGICBARRIER_B", "MAGICBARRIER_C",
                        "MAGICRELEASE", "SANCTUARY", "ARROWBLESS", "BATTLEFOLLOW", "SEVENSHIELD",
                        "SUPERPOWER", "DEMON", "UNDYING", "DEATH", "ORIGIN",
                        "CRIMSON", "SYNC", "DIVISION", "TRUECUT", "SCAEPGOAT",
                        "FORESIGHT", "FLY", "SPIRITBLADE", "FLOAT", "HP_RECOVER_S",
                        "HP_RECOVER_M", "HP_RECOVER_L", "EN_RECOVER_S", "EN_RECOVER_M", "EN_RECOVER_L"});
}

CRankKeywords::CRankKeywords()
{
    // A is 0 through F at 5, the same 0..5 scale that weaponCost uses for ranks A to F.
    AddNumbered(*this, {"A", "B", "C", "D", "E", "F"});
}

} // namespace QLN::Parser
