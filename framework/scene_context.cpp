/*
 * Backs the context's stores; reading a missing value, key or text gives 0 or an empty string
 * rather than failing.
 */
#include "framework/scene_context.h"

#include <utility>

namespace QLN {

void CSceneContext::PopValue()
{
    if (!values_.empty()) values_.pop_back();
}

int CSceneContext::ReadVariable(int key) const
{
    const auto found = variables_.find(key);
    return found == variables_.end() ? 0 : found->second;
}

int CSceneContext::AddText(std::string text)
{
    // This class never removes texts, so the current size is the next unused index: the first text
    // gets 0, the second 1.
    const int index = static_cast<int>(texts_.size());
    texts_.emplace(index, std::move(text));
    return index;
}

std::string CSceneContext::GetText(int index) const
{
    const auto found = texts_.find(index);
    return found == texts_.end() ? std::string() : found->second;
}

} // namespace QLN
