// Widgets hold their parts as members and hang them from themselves, so the
// parts are placed relative to the widget.
#pragma once

#include <initializer_list>

#include "framework/node.h"

namespace QLN {

inline void AdoptParts(CNode& owner, std::initializer_list<CNode*> parts)
{
    const CSmartPointer<CNode> link = CSmartPointer<CNode>::Link(&owner);
    for (CNode* part : parts) part->SetParent(link);
}

} // namespace QLN
