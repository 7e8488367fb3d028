// Widgets hold their parts as members and hang them from themselves, so the
// parts are placed relative to the widget, and dispatch them in their order.
#pragma once

#include <initializer_list>

#include "framework/node.h"

namespace QLN {

inline void AdoptParts(CNode& owner, std::initializer_list<CNode*> parts)
{
    const CSmartPointer<CNode> link = CSmartPointer<CNode>::Link(&owner);
    for (CNode* part : parts) part->SetParent(link);
}

// Dispatches the parts in the order given, which is their drawing order.
inline void DispatchParts(CSceneContext& context, std::initializer_list<CNode*> parts)
{
    for (CNode* part : parts) part->Dispatch(context);
}

} // namespace QLN
