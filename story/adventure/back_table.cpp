/*
 * Entries are numbered in the order they are added, and showing an entry copies its sprite and
 * caption into the given node and label.
 */
#include "story/adventure/back_table.h"

#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"

namespace QLN {

BackEntry& CBackTable::AddEntry(const std::string& id)
{
    // The next number is the current entry count; for example, 3 after entries 0, 1 and 2.
    const int number = static_cast<int>(entries.size());
    BackNames.Add(id, number);
    ids_.Add(id, number);
    return entries[number] = BackEntry();
}

bool CBackTable::Show(CSpriteNode& picture, CTextLabel& caption, int number)
{
    const auto found = entries.find(number);
    // A negative sprite counts as no picture, so Show answers false without touching the node or
    // the label.
    if (found == entries.end() || found->second.sprite < 0) return false;
    sprites.GetSprite(picture.GetSprite(), found->second.sprite);
    caption.GetFont().SetText(found->second.caption);
    return true;
}

} // namespace QLN
