// CSaveLoadContext: the save screen's own context. Its variables hold the
// screen's mode (0), the slot under the mouse or last clicked (1) and the
// scene to jump to after a fade (2); it keeps the summaries of the valid
// saves and the numbers of the damaged ones, both rebuilt by every scan.
#pragma once

#include <map>
#include <set>

#include "database/campaign.h"
#include "framework/scene_context.h"

namespace QLN {

class CGameDatabase;

class CSaveLoadContext : public CSceneContext {
public:
    enum Variable { VariableMode = 0, VariableSlot = 1, VariableNextScene = 2 };

    // The summary of save `number`; null for an empty or damaged slot.
    const CSaveSummary* FindSummary(int number) const;
    bool IsDamaged(int number) const { return damaged_.contains(number); }

    // Lists the regular files directly in "savedata" named with three digits
    // and ".sav" (any case) for 1..100, skipping everything else and never
    // stopping early, and validates each whole. Of two names for one number
    // the first in the sorted listing counts.
    void ScanSaveFiles(const CGameDatabase& database);

private:
    std::map<int, CSaveSummary> summaries_;
    std::set<int> damaged_;
};

// The save number a listed name stands for ("007.sav" is 7), or -1 for any
// other name.
int SaveNumberOfName(const std::string& name);

} // namespace QLN
