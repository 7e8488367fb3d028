// The names the database fixtures use, registered in the global name tables
// and the configuration table the way the data-load scene fills them.
#pragma once

#include <string>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"

namespace QLN::Test {

inline const std::string DatabaseFixtures = QLN_FIXTURES "/database/";

enum CharaId { Hero = 0, Rival = 1, Guard = 2 };
enum WeaponId { Sword = 0, Bow = 1, Staff = 2 };
inline constexpr int SymHero = 10;
inline constexpr int DemoHero = 11;
inline constexpr int MsgHero = 12;

// Adding is idempotent (a name keeps its first number), so every test may call it.
inline void RegisterFixtureNames()
{
    CharaIdNames.Add("HERO", Hero);
    CharaIdNames.Add("RIVAL", Rival);
    CharaIdNames.Add("GUARD", Guard);
    FaceNames.Add("FACE_HERO", 0);
    FaceNames.Add("FACE_RIVAL", 1);
    WeaponIdNames.Add("SWORD", Sword);
    WeaponIdNames.Add("BOW", Bow);
    WeaponIdNames.Add("STAFF", Staff);
    BgmNames.Add("BATTLE", 0);
    BgmNames.Add("BOSS", 1);
    ConfigTable.keywords.Add("SYM_HERO", SymHero);
    ConfigTable.keywords.Add("DEMO_HERO", DemoHero);
    ConfigTable.keywords.Add("MSG_HERO", MsgHero);
    CFileAccessor::SetBaseFolder(DatabaseFixtures);
}

} // namespace QLN::Test
