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

// The names of a script's functions by their CALL id, made holding "MAIN".
class CAdvFunctionTable : public CNameTable {
public:
    static constexpr int MainId = 8;

    CAdvFunctionTable() { Add("MAIN", MainId); }
};

class CAdvProgram : public CStateFactory {
public:
    static constexpr int MainId = CAdvFunctionTable::MainId;

    // Ids below MAIN give the registered built-in state (one shared object,
    // entered again on every call; empty when none is registered); any other
    // id a new runner over that function's block. A runner without a block
    // returns at once.
    void GetState(CSmartPointer<CCompositeNode>& state, int id);
    void Create(CSmartPointer<CCompositeNode>& state, int id) override { GetState(state, id); }

    void RegisterState(int id, CSmartPointer<CCompositeNode> state);
    void RegisterMain(CSmartPointer<CCommandBlock> block);
    // The function gets the next id after those already named; a name
    // already present is not registered again.
    void RegisterFunction(const std::string& name, CSmartPointer<CCommandBlock> block);
    const CAdvFunctionTable& GetFunctionNames() const { return functionNames_; }

private:
    std::map<int, CSmartPointer<CCompositeNode>> states_;
    std::map<int, CSmartPointer<CCommandBlock>> blocks_;
    CAdvFunctionTable functionNames_;
    int functionCount_ = 1;   // MAIN
};

} // namespace QLN
