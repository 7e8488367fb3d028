// The bonus tables of the four levelled battle abilities (FUNDPOWER by the
// unit's remaining HP, SPECTER, VAMPIRE, MAGICIAN), fixed for the whole run.
// Rows run 0..8; a row outside reads the nearest one, since ability levels
// come from data and training.
#pragma once

#include <array>

#include "database/chara_status.h"

namespace QLN {

inline constexpr int BattleTableRows = 9;

// Clamps a row from an ability level to 0..8.
constexpr int BattleTableRow(int row)
{
    return row < 0 ? 0 : (row >= BattleTableRows ? BattleTableRows - 1 : row);
}

class CFundPowerTable {
public:
    enum Column { Hit, Evasion, Damage, Critical, ColumnCount };
    static constexpr int BucketCount = 10;

    static int Get(int row, int bucket, int column);
    static int GetHit(int row, int bucket) { return Get(row, bucket, Hit); }
    static int GetEvasion(int row, int bucket) { return Get(row, bucket, Evasion); }
    static int GetDamage(int row, int bucket) { return Get(row, bucket, Damage); }
    static int GetCritical(int row, int bucket) { return Get(row, bucket, Critical); }

    // 0..9 by current HP in percent of base HP: at most 10 % is 0, at most
    // 20 % is 1, ... above 90 % is 9. A unit without base HP is 9 (no bonus).
    static int GetHpBucket(const CUnitStatus& status);
};

class CSpecterTable {
public:
    enum Column { Hit, Evasion, Power, ColumnCount };
    static int Get(int row, int column);
    static int GetHit(int row) { return Get(row, Hit); }
    static int GetEvasion(int row) { return Get(row, Evasion); }
    static int GetPower(int row) { return Get(row, Power); }
};

class CVampireTable {
public:
    enum Column { Hit, Evasion, Toughness, Critical, ColumnCount };
    static int Get(int row, int column);
    static int GetHit(int row) { return Get(row, Hit); }
    static int GetEvasion(int row) { return Get(row, Evasion); }
    static int GetToughness(int row) { return Get(row, Toughness); }
    static int GetCritical(int row) { return Get(row, Critical); }
};

class CMagicianTable {
public:
    enum Column { Hit, Evasion, Range, ColumnCount };
    static int Get(int row, int column);
    static int GetHit(int row) { return Get(row, Hit); }
    static int GetEvasion(int row) { return Get(row, Evasion); }
    static int GetRange(int row) { return Get(row, Range); }
};

} // namespace QLN
