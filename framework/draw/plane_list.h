// CPlaneList: the numbered image list of a sprite set. Each entry's picture is
// loaded on its first request and shared by every sprite drawn from it. The
// list does not keep it: once no sprite holds the picture it is freed, and the
// next request loads it again, so a finished scene's pictures do not outlive it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/file/list_loader.h"
#include "platform/plane.h"

namespace QLN::Draw {

class CPlaneList : public CListLoader {
public:
    ListResult SetListFile(const std::string& name, bool numbered = false) override
    {
        listFile_ = name;
        return CListLoader::SetListFile(name, numbered);
    }
    // The entry's plane; an empty one when the list has no such entry or its
    // file cannot be loaded (the failure is kept: the file is tried once,
    // and said once on standard error, naming the list and the picture).
    // Pictures without alpha get the colour key 0x00FF00.
    CPlane GetPlane(int number);
    // Forgets every loaded plane and failure; sprites that hold a plane keep it.
    void ReleaseAll()
    {
        planes_.clear();
        failed_.clear();
    }

protected:
    // A list read again may name another file under the number.
    void OnEntryAdded(int number, CListEntry& entry) override
    {
        planes_.erase(number);
        failed_.erase(number);
        told_.erase(number);
    }

private:
    std::map<int, std::weak_ptr<CFastPlane>> planes_;   // loaded entries, alive while a sprite holds them
    std::set<int> failed_;                               // entries whose file did not load
    std::set<int> told_;                                 // failures already said, kept over ReleaseAll
    std::string listFile_;
};

} // namespace QLN::Draw
