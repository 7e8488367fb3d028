// CAdvProgram: a compiled adventure script, the state factory of the
// adventure scene's state stack: the built-in states by id (0-7), the
// command block of each script function and the function names ("MAIN" 8,
// then the script's functions). Also the script loader.
#pragma once

#include <map>
#include <string>

#include "framework/name_table.h"
#include "framework/scene_manager.h"
#include "framework/script/command.h"

namespace QLN {

class CAdvProgram : public CStateFactory {
public:
    static constexpr int MainId = 8;

    CAdvProgram() { functionNames_.Add("MAIN", MainId); }

    // Ids below MAIN give the registered built-in state (one shared object,
    // entered again on every call; empty when none is registered); any other
    // id a new runner over that function's block. A runner without a block
    // returns at once.
    void Create(CSmartPointer<CCompositeNode>& state, int id) override;

    void RegisterState(int id, CSmartPointer<CCompositeNode> state);
    void RegisterMain(CSmartPointer<CCommandBlock> block);
    // The function gets the next id after those already named; a name
    // already present is not registered again.
    void RegisterFunction(const std::string& name, CSmartPointer<CCommandBlock> block);
    const CNameTable& GetFunctionNames() const { return functionNames_; }

private:
    std::map<int, CSmartPointer<CCompositeNode>> states_;
    std::map<int, CSmartPointer<CCommandBlock>> blocks_;
    CNameTable functionNames_;
    int functionCount_ = 1;   // MAIN
};

} // namespace QLN
