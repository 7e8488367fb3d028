// The data lint of the battle demo's lines: every message file a character
// or a weapon names loads to its end with the game's own loader, speaks
// through known faces and expressions, fits the speech window, holds an
// attack list every draw can find, and, for a character, the reaction lists
// the demo looks up by name, spoken by the character's own face.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/demo/demo_message_box.h"
#include "battle/demo/demo_msg.h"
#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/string_util.h"
#include "platform/text_codec.h"
#include "platform/text_plane.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"
#include "tests/support/database_start.h"

namespace QLN {
namespace {

using Demo::CDemoMessageBox;
using Demo::CDemoMsg;
using Demo::CDemoMsgList;
using Demo::CDemoMsgTable;

// The speech window's text area.
constexpr int TextWidth = 440;
constexpr int TextRows = 3;
// Draws run from 0 to 99; a higher threshold keeps a list out of them.
constexpr int HighestDraw = 99;

const char* const ReactionLists[] = {"AVOID", "DEATH", "HIT_DANGER", "HIT_CAUTION", "HIT_SAFE"};

// A message file as the scene loads it, with what the loader said.
struct LoadedFile {
    std::string name;
    CDemoMsgTable table;
    std::string parseStops;
};

bool InTheDraw(const CDemoMsgList& list) { return list.threshold <= HighestDraw; }

// The line as the window shows it: escapes turned into line feeds.
std::string Shown(const CDemoMsg& message)
{
    std::string text = message.text;
    CStringUtil::UnescapeNewline(text);
    return text;
}

// A Shift-JIS character whose second byte is a backslash, not followed by
// "n": the one spot where a careless unescape would break a line.
bool HasBackslashSecondByte(const std::string& text)
{
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (!IsSjisLeadByte(static_cast<unsigned char>(text[at]))) continue;
        if (text[at + 1] == '\\' && (at + 2 >= text.size() || text[at + 2] != 'n')) return true;
        ++at;
    }
    return false;
}

class DemoMessageLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        Testing::PrepareDatabaseLoad();
        database_.Load();
        ASSERT_FALSE(database_.charas.charas.empty()) << "the demo database did not load";
    }

    // The file of a message id, loaded once however many records name it.
    LoadedFile& File(int messageId)
    {
        const auto stored = files_.try_emplace(messageId);
        LoadedFile& file = stored.first->second;
        if (stored.second) {
            file.name = ConfigTable.GetFileNameById(messageId);
            file.parseStops =
                DemoData::ParseStops([&] { Demo::LoadDemoMsgFile(file.table, file.name, database_.faces); });
        }
        return file;
    }

    // Every file the characters and the weapons name.
    std::vector<LoadedFile*> AllFiles()
    {
        for (const auto& [id, chara] : database_.charas.charas) File(chara.demoMessageId);
        for (const auto& [id, weapon] : database_.weapons.weapons) File(weapon.demoMessageId);
        std::vector<LoadedFile*> all;
        for (auto& [id, file] : files_) all.push_back(&file);
        return all;
    }

    CGameDatabase database_;
    std::map<int, LoadedFile> files_;
};

TEST_P(DemoMessageLint, EveryNamedFileLoadsToItsEnd)
{
    for (const LoadedFile* file : AllFiles()) {
        SCOPED_TRACE(file->name);
        EXPECT_FALSE(file->name.empty()) << "a message id that names no file";
        EXPECT_EQ(file->parseStops, "");
        EXPECT_FALSE(file->table.lists.empty());
        for (const auto& [number, list] : file->table.lists)
            for (const auto& message : list->entries)
                EXPECT_NE(message, nullptr) << "list " << number << " is larger than its lines";
    }
}

TEST_P(DemoMessageLint, EveryDrawFindsAnAttackWithLines)
{
    for (const LoadedFile* file : AllFiles()) {
        SCOPED_TRACE(file->name);
        bool drawnFromZero = false;
        for (const auto& [number, list] : file->table.lists) {
            if (!InTheDraw(*list)) continue;
            drawnFromZero = drawnFromZero || list->threshold == 0;
            EXPECT_NE(list->First(), nullptr) << "list " << number << " can be drawn but has no line";
        }
        EXPECT_TRUE(drawnFromZero) << "no attack list with cond 0";
    }
}

TEST_P(DemoMessageLint, EveryCharacterReactsInItsOwnVoice)
{
    for (const auto& [id, chara] : database_.charas.charas) {
        const LoadedFile& file = File(chara.demoMessageId);
        SCOPED_TRACE(file.name);
        for (const char* name : ReactionLists) {
            const CDemoMsgList* list = file.table.Find(name);
            ASSERT_NE(list, nullptr) << "no list " << name;
            EXPECT_NE(list->First(), nullptr) << name << " has no line";
            EXPECT_FALSE(InTheDraw(*list)) << name << " can be drawn for an attack";
        }
        for (const auto& [number, list] : file.table.lists)
            for (const auto& message : list->entries) {
                if (message) {
                    EXPECT_EQ(message->chara, chara.faceId) << "list " << number << " speaks with another face";
                }
            }
    }
}

TEST_P(DemoMessageLint, EveryLineHasAKnownFaceAndFitsTheWindow)
{
    CFontSettings font;
    font.SetSize(CDemoMessageBox::FontSize);
    font.SetLinePitch(CDemoMessageBox::TextLinePitch);
    for (const LoadedFile* file : AllFiles())
        for (const auto& [number, list] : file->table.lists)
            for (const auto& message : list->entries) {
                if (!message) continue;
                SCOPED_TRACE(file->name + " list " + std::to_string(number) + ": " + ToUtf8(message->text));
                EXPECT_NE(database_.faces.GetFace(message->chara), nullptr) << "chara is no face";
                EXPECT_GE(message->expression, 0) << "face is no expression of that face";
                const std::string shown = Shown(*message);
                font.SetText(shown);
                int width = 0;
                int height = 0;
                font.GetSize(width, height);
                EXPECT_GT(width, 0);
                EXPECT_LE(width, TextWidth);
                EXPECT_LE(std::count(shown.begin(), shown.end(), '\n') + 1, TextRows);
            }
}

// The cases the window must get right appear in the demo's own lines: a
// masked enemy, a line break, and a backslash second byte kept as it is.
TEST_P(DemoMessageLint, TheLinesShowTheWindowsHardCases)
{
    bool maskedEnemy = false;
    bool lineBreak = false;
    bool backslashSecondByte = false;
    for (const LoadedFile* file : AllFiles())
        for (const auto& [number, list] : file->table.lists)
            for (const auto& message : list->entries) {
                if (!message) continue;
                const std::string shown = Shown(*message);
                maskedEnemy = maskedEnemy || (message->mask && message->side == 0);
                lineBreak = lineBreak || shown.find('\n') != std::string::npos;
                if (HasBackslashSecondByte(message->text)) {
                    backslashSecondByte = true;
                    EXPECT_TRUE(HasBackslashSecondByte(shown)) << ToUtf8(message->text);
                }
            }
    EXPECT_TRUE(maskedEnemy);
    EXPECT_TRUE(lineBreak);
    EXPECT_TRUE(backslashSecondByte);
}

// The stage duels' reactions, found by name.
TEST_P(DemoMessageLint, TheDuelReactionsHaveLines)
{
    struct Row {
        const char* file;
        const char* list;
    };
    const Row rows[] = {{"MSG_OSKEL", "02_VS_MOLDRAN"}, {"MSG_VESTOR", "02_VS_MOLDRAN"}};
    for (const Row& row : rows) {
        const LoadedFile& file = File(ConfigTable.FindId(row.file));
        const CDemoMsgList* list = file.table.Find(row.list);
        ASSERT_NE(list, nullptr) << row.file << " has no " << row.list;
        EXPECT_NE(list->First(), nullptr) << row.file << " " << row.list;
        EXPECT_FALSE(InTheDraw(*list)) << row.file << " " << row.list;
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoMessageLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
