// The record every node receives on each pass: the pass flag, links to the
// shared services, and the stores (value stack, variables, texts) through
// which scripts, scenes and modes hand values to one another.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/plane.h"
#include "platform/smart_pointer.h"

namespace QLN {

class CBattleExchange;
class CBgmManager;
class CCompositeNode;
class CGameMain;
class CInputNode;
class CScenario;
class CSeManager;

class CSceneContext {
public:
    CSceneContext() = default;
    virtual ~CSceneContext() = default;
    CSceneContext(const CSceneContext&) = delete;
    CSceneContext& operator=(const CSceneContext&) = delete;

    void PushValue(int value) { values_.push_back(value); }
    // Nothing to pop is not an error: scripts may pop more than they pushed.
    void PopValue();
    // 0 on an empty stack, since scripts from data files can get here.
    int TopValue() const { return values_.empty() ? 0 : values_.back(); }
    bool HasValues() const { return !values_.empty(); }

    // Inserts the key with 0 when it is missing, so every variable reads 0
    // until it is set.
    int& GetVariable(int key) { return variables_[key]; }
    // The same value without inserting the key: for readers that must not
    // change the store.
    int ReadVariable(int key) const;
    // Every key written or read so far, in ascending order.
    const std::map<int, int>& GetVariables() const { return variables_; }

    // Stores a text under the next free index and returns that index.
    int AddText(std::string text);
    // Empty when nothing is stored under the index.
    std::string GetText(int index) const;

    CSmartPointer<CScenario> GetScenario() const { return scenario; }

    // True during the update pass, false during the draw pass.
    bool pass = false;
    // The node whose children are being updated; they finish or detach
    // themselves through it.
    CCompositeNode* owner = nullptr;
    CInputNode* input = nullptr;
    CSmartPointer<CGameMain> game;   // never owning
    CSmartPointer<CFastPlane>* screen = nullptr;
    CBgmManager* music = nullptr;
    // The game's sound-effect list, for the script commands and buttons.
    CSeManager* soundEffects = nullptr;
    CSmartPointer<CScenario> scenario;
    CSmartPointer<CBattleExchange> exchange;   // owned by the root context

private:
    std::deque<int> values_;
    std::map<int, int> variables_;
    std::map<int, std::string> texts_;
};

} // namespace QLN
