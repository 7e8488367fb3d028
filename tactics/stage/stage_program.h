// CStageProgram: a stage file after reading. It holds the stage's map and
// stage-script type, its script functions as command blocks under numeric
// ids, the names that lead to those ids, the training sets, the effect
// symbols and the unit names. The battle reads it and never changes it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "database/chara_progress.h"
#include "framework/movie/embedded_symbol_library.h"
#include "framework/name_table.h"
#include "framework/script/command.h"
#include "platform/smart_pointer.h"

namespace QLN::SLG {

class CStageProgram {
public:
    // Function ids are above this, which tells them from the built-in modes.
    static constexpr int FunctionIdBase = 73;

    CStageProgram();
    CStageProgram(const CStageProgram&) = delete;
    CStageProgram& operator=(const CStageProgram&) = delete;

    // Back to a program just constructed, before a stage file is read again.
    void Clear();

    // A new name gets 73 + the number of names in the table; a known name
    // keeps its id.
    void DeclareStageFunction(const std::string& name);
    // Declares the name and stores the block under its id, unless a block is
    // stored there already: the first body of a function is the one kept.
    void RegisterStageFunction(const std::string& name, CSmartPointer<CCommandBlock> block);
    // A new empty block registered under the name; the reader's actions
    // append to it (GetCurrentBlock) until the next function begins.
    void BeginStageFunction(const std::string& name);
    // Null before the first function.
    CCommandBlock* GetCurrentBlock() const { return currentBlock_.get(); }
    // A name already there keeps its unit id.
    void RegisterUnitName(const std::string& name, int unitId);
    // Stored under the next training-set number; answers that number.
    int AddTrainingSet(const CCharaProgress& trainingSet);

    // Null when no block is stored under the id.
    CCommandBlock* FindFunctionBlock(int functionId) const;
    // The stored block, shared with the runner that executes it; empty when
    // none is stored under the id.
    CSmartPointer<CCommandBlock> ShareFunctionBlock(int functionId) const;
    // -1 for a name the table does not hold.
    int FindFunctionId(std::string_view name) const { return names_.Find(name); }
    const CNameTable& GetFunctionNames() const { return names_; }
    // Empty for an id no name leads to.
    std::string FindFunctionName(int functionId) const { return names_.FindName(functionId); }
    int FindUnitId(std::string_view name) const { return unitNames_.Find(name); }
    const CNameTable& GetUnitNames() const { return unitNames_; }
    // Null for a number without a set.
    const CCharaProgress* FindTrainingSet(int number) const;
    int CountTrainingSets() const { return static_cast<int>(trainingSets_.size()); }

    int GetMapId() const { return mapId_; }
    void SetMapId(int configId) { mapId_ = configId; }
    int GetStageType() const { return stageType_; }
    void SetStageType(int type) { stageType_ = type; }
    CSymbolLibrary& GetEffects() { return effects_; }

private:
    void AddPresetNames();

    int mapId_ = -1;
    int stageType_ = -1;
    std::map<int, CSmartPointer<CCommandBlock>> functionBlocks_;
    CNameTable names_;
    int nameCount_ = 0;
    std::map<int, CCharaProgress> trainingSets_;
    int nextTrainingSet_ = 0;
    CEmbeddedSymbolLibrary effects_;
    CNameTable unitNames_;
    CSmartPointer<CCommandBlock> currentBlock_;
};

} // namespace QLN::SLG
