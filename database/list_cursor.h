// CListCursor: the walking position a record keeps beside one of its lists,
// so its operations step through the list with it. It is an index that every
// read checks against the list: a cursor past the end, or left behind by a
// list that has shrunk since, reads no entry instead of memory that is gone.
#pragma once

#include <cstddef>
#include <iterator>

namespace QLN {

class CListCursor {
public:
    // Empty, as a new record's cursor is: it stands on no entry.
    bool IsEmpty() const { return index_ < 0; }
    int GetIndex() const { return index_; }
    void Clear() { index_ = -1; }
    // On the first entry; Current answers null for an empty list.
    void Begin() { index_ = 0; }
    // On the next entry; an empty cursor stays empty.
    void Next()
    {
        if (index_ >= 0) ++index_;
    }

    // The entry under the cursor; null when the cursor is empty or past the
    // list's end.
    template <typename List>
    auto Current(List& list) const -> decltype(&*std::begin(list))
    {
        if (index_ < 0 || static_cast<std::size_t>(index_) >= std::size(list)) return nullptr;
        return &*std::next(std::begin(list), index_);
    }

    // Walks from the first entry and stops on the first one the test
    // accepts, which it answers; null, with the cursor past the end, when
    // none does.
    template <typename List, typename Test>
    auto Find(List& list, Test test) -> decltype(&*std::begin(list))
    {
        for (Begin(); auto* entry = Current(list); Next())
            if (test(*entry)) return entry;
        return nullptr;
    }

private:
    int index_ = -1;
};

} // namespace QLN
