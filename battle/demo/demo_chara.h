// A battle-demo character: the symbols of one striker (its weapon's attack
// animation and its own poses) with the poses of the party it faces attached,
// which the striker's files place through fixed "DEF_" names. It also turns
// three keyframe kinds into demo actions: background speed, background
// drawing and a spoken line.
#pragma once

#include <memory>
#include <string_view>

#include "framework/movie/symbol_library.h"

namespace QLN::Demo {

class CDemoMessageBox;
class CDemoMsg;
class CDemoMsgList;

class CDemoChara : public CSymbolLibrary {
public:
    CDemoChara();

    // Opponent numbers go to the opponent's library; others as usual.
    std::unique_ptr<CNode> CreateSymbol(int id) override;
    // "ATTACK", "HIT", "DEFENCE" and "AVOID" play once and latch their end
    // (a missing or non-clip one ends at once); "DEF_DEATH" is the
    // opponent's "DEATH"; any other name by its number.
    std::unique_ptr<CNode> CreateByName(std::string_view name) override;
    // Kind 5: the background's speed; kind 6: its drawing; kind 7: a line
    // of the attack lines, shown while the keyframe is current.
    std::unique_ptr<CNode> CreateSoundNode(int kind, const CKeyframeRecord& record) override;

    // Empties both libraries and registers the opponent names again.
    void Clear();

    CSymbolLibrary& GetOpponent() { return opponent_; }
    // Non-owning: the message table owns the lines, the scene the box.
    void SetAttackLines(const CDemoMsgList* lines) { attackLines_ = lines; }
    // Whether the line is one of this striker's attack lines.
    bool HasAttackLine(const CDemoMsg* line) const;
    void SetMessageBox(CDemoMessageBox* box) { messageBox_ = box; }

    // The number of an opponent pose name; no symbol file can produce it.
    static int OpponentNumber(std::string_view name);

private:
    void RegisterOpponentNames();
    std::unique_ptr<CNode> CreateLineNode(int lineNumber);

    CSymbolLibrary opponent_;
    const CDemoMsgList* attackLines_ = nullptr;
    CDemoMessageBox* messageBox_ = nullptr;
};

} // namespace QLN::Demo
