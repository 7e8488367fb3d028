// CPlaneList: the numbered image list of a sprite set. Each entry's picture is
// loaded on its first request and kept, shared by every sprite drawn from it.
#pragma once

#include <map>

#include "framework/file/list_loader.h"
#include "platform/plane.h"

namespace QLN::Draw {

class CPlaneList : public CListLoader {
public:
    // The entry's plane; an empty one when the list has no such entry or its
    // file cannot be loaded (the failure is kept: the file is tried once).
    // Pictures without alpha get the colour key 0x00FF00.
    CPlane GetPlane(int number);
    // Forgets every loaded plane; sprites that hold one keep it alive.
    void ReleaseAll() { planes_.clear(); }

protected:
    // A list read again may name another file under the number.
    void OnEntryAdded(int number, CListEntry& entry) override { planes_.erase(number); }

private:
    std::map<int, CPlane> planes_;   // loaded or tried entries
};

} // namespace QLN::Draw
