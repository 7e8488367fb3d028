// Name labels by kind and id, and the decimal text of numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/draw/text_label.h"
#include "framework/widgets/id_name_text.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

// Handed over for one test, taken back at its end.
struct NameTables {
    // Registers the three tables for the fixture's lifetime. The destructor clears each kind, so a
    // later test such as TablesNotHandedOverAreEmpty sees no table.
    NameTables()
    {
        SetIdNameTable(IdNameAbility, &abilities);
        SetIdNameTable(IdNameSpirit, &spirits);
        SetIdNameTable(IdNameItem, &items);
    }
    ~NameTables()
    {
        for (int kind : {IdNameAbility, IdNameSpirit, IdNameItem}) SetIdNameTable(kind, nullptr);
    }

    // Sjis converts each UTF-8 literal, so stored names and expected text are in the same
    // encoding.
    const IdNameTable abilities{{-1, Sjis("--------")}, {3, Sjis("底力")}, {7, Sjis("連携攻撃")}};
    const IdNameTable spirits{{2, Sjis("閃き")}};
    const IdNameTable items{{0, Sjis("カリン豆")}};
};

TEST(SetIdNameText, NameByKindWithTheLevelOfLevelledAbilities)
{
    struct Case {
        const char* name;
        int kind;
        int id;
        int value;
        const char* text;   // UTF-8
    };
    // Id 3 gets its level appended and id 7 does not. Level 0 is never shown. An unknown id
    // empties the label, and kind 3 has no table handling at all, so the label is left as it was.
    const Case cases[] = {
        {"LevelledAbility", IdNameAbility, 3, 2, "底力2"},
        {"LevelZeroIsNotShown", IdNameAbility, 3, 0, "底力"},
        {"AbilityAboveSixHasNoLevel", IdNameAbility, 7, 2, "連携攻撃"},
        {"EmptySlot", IdNameAbility, -1, 2, "--------"},
        {"Spirit", IdNameSpirit, 2, 5, "閃き"},
        {"Item", IdNameItem, 0, 5, "カリン豆"},
        {"UnknownIdIsEmpty", IdNameAbility, 5, 2, ""},
        {"UnknownItemIsEmpty", IdNameItem, 9, 0, ""},
        {"OtherKindLeavesTheLabel", 3, 3, 2, "前のまま"},
    };
    NameTables tables;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CTextLabel label;
        // The label is preset with marker text, so a case that writes nothing shows up as the
        // marker.
        label.GetFont().SetText(Sjis("前のまま"));
        SetIdNameText(label, test.kind, test.id, test.value);
        EXPECT_EQ(label.GetFont().GetText(), Sjis(test.text));
    }
}

TEST(SetIdNameText, TablesNotHandedOverAreEmpty)
{
    CTextLabel label;
    label.GetFont().SetText("x");
    // No fixture is alive here, so the spirit table is unset and the label is cleared instead of
    // keeping "x".
    SetIdNameText(label, IdNameSpirit, 2, 0);
    EXPECT_EQ(label.GetFont().GetText(), "");
}

TEST(IntToString, DecimalWithSign)
{
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-5), "-5");
    // The value needs more than 32 bits, so IntToString must take a 64-bit integer.
    EXPECT_EQ(IntToString(1234567890123), "1234567890123");
    // The most negative int64 has no positive counterpart, yet it still prints with its full
    // digits.
    EXPECT_EQ(IntToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

} // namespace
} // namespace QLN
