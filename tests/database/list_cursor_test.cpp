// The list cursor: a walk over any list, a search that stops on its entry,
// and the reads it refuses: empty, past the end, behind a list that shrank.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "database/list_cursor.h"

namespace {

using QLN::CListCursor;

// Collects each value from Begin until Current answers null. Begin restarts the cursor, so one
// cursor can walk a vector, a set and an empty list in turn.
template <typename List>
std::vector<int> Walk(CListCursor& cursor, List& list)
{
    std::vector<int> seen;
    for (cursor.Begin(); const int* entry = cursor.Current(list); cursor.Next()) seen.push_back(*entry);
    return seen;
}

TEST(ListCursor, AWalkVisitsEveryEntryInOrderAndEndsPastTheLast)
{
    std::vector<int> vector{5, 3, 8};
    std::set<int> set{9, 2, 4};
    const std::vector<int> empty;
    CListCursor cursor;
    EXPECT_EQ(Walk(cursor, vector), (std::vector<int>{5, 3, 8}));
    // After three entries the index is 3, one past the last entry.
    EXPECT_EQ(cursor.GetIndex(), 3);
    // A set is walked in its sorted order, 2, 4, 9, not in the order the values were written.
    EXPECT_EQ(Walk(cursor, set), (std::vector<int>{2, 4, 9}));
    EXPECT_EQ(cursor.Current(set), nullptr);
    EXPECT_TRUE(Walk(cursor, empty).empty());
    EXPECT_EQ(cursor.GetIndex(), 0) << "an empty list is at its end at once";
}

TEST(ListCursor, ReadsOutsideTheListAnswerNoEntry)
{
    struct Case {
        const char* what;
        int steps;           // Next after Begin; -1: never begun
        size_t keptEntries;  // the list is cut to this many before the read
    };
    // The first case is a cursor that was never begun. Four steps over four entries lands past the
    // end. Two steps followed by a cut to two entries leaves the index beyond the list. Three
    // steps followed by emptying the list leaves nothing to read.
    const Case cases[] = {
        {"a new cursor", -1, 4},
        {"past the last entry", 4, 4},
        {"on an entry the list lost", 2, 2},
        {"on the last entry of a list emptied", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> list{1, 2, 3, 4};
        CListCursor cursor;
        if (c.steps >= 0) cursor.Begin();
        for (int step = 0; step < c.steps; ++step) cursor.Next();
        // The list shrinks after the cursor is placed, so Current must compare the index with the
        // list as it stands at the read.
        list.resize(c.keptEntries);
        EXPECT_EQ(cursor.Current(list), nullptr);
    }
    CListCursor unbegun;
    unbegun.Next();
    EXPECT_TRUE(unbegun.IsEmpty()) << "stepping an empty cursor leaves it empty";
}

TEST(ListCursor, FindStopsOnTheFirstMatchOrEndsPastTheList)
{
    std::vector<int> list{4, 7, 7, 2};
    CListCursor cursor;
    // Find searches from the first entry and stops on the first 7, index 1, never reaching the
    // second 7.
    const int* found = cursor.Find(list, [](int value) { return value == 7; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &list[1]);
    EXPECT_EQ(cursor.GetIndex(), 1);
    // A search with no match ends at index 4, the size of the list.
    EXPECT_EQ(cursor.Find(list, [](int value) { return value > 10; }), nullptr);
    EXPECT_EQ(cursor.GetIndex(), 4);
    *cursor.Find(list, [](int value) { return value == 2; }) = 9;
    EXPECT_EQ(list.back(), 9) << "a found entry of a list that is not const can be changed";
}

} // namespace
