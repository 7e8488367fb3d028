// The adventure backgrounds: CBackTable holds the pictures of one background
// list file (its sprite set) and its entries by number, each with a sprite
// and a caption; LoadBackFile reads the list.
#pragma once

#include <map>
#include <string>

#include "framework/draw/sprite_set.h"
#include "framework/name_table.h"

namespace QLN {

class CSpriteNode;
class CTextLabel;

struct BackEntry {
    int sprite = -1;       // in the table's sprite set
    std::string caption;   // Shift-JIS
};

class CBackTable {
public:
    // A new entry under the next number, which the id names here and, when
    // it is new there, in BackNames.
    BackEntry& AddEntry(const std::string& id);
    // The number of the id in this table; -1 when absent. Scripts look their
    // ids up here: BackNames keeps the first list's numbers for good.
    int FindEntry(const std::string& id) const { return ids_.Find(id); }
    const CNameTable& GetIds() const { return ids_; }
    // Puts the entry's picture into the node and its caption into the label
    // (not rendered). A number without an entry or a picture changes
    // nothing and answers false.
    bool Show(CSpriteNode& picture, CTextLabel& caption, int number);

    std::map<int, BackEntry> entries;
    Draw::CSpriteSet sprites;

private:
    CNameTable ids_;
};

// Reads a background list file into the table: its sprite file (a keyword
// of the configuration table) and its entries, numbered from 0.
void LoadBackFile(CBackTable& table, const std::string& fileName);

} // namespace QLN
