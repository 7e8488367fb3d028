// The battle demo's spoken lines: a message file becomes a table of named
// lists, each a list of lines with their speaker, face and expression. The
// lists are found by name (reactions) or by a percentage draw (attacks).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/name_table.h"

namespace QLN {
class CFaceMap;
class CSceneContext;
} // namespace QLN

namespace QLN::Demo {

// A threshold no draw reaches: the list is found only by its name.
inline constexpr int NoThreshold = 2147483647;

class CDemoMsg {
public:
    int side = 0;        // 0 LEFT, 1 RIGHT: the frame of the face sprite
    int chara = -1;      // face number, -1 when the face map lacks the name
    int expression = -1; // expression of that face, -1 when unknown
    std::string text;    // Shift-JIS, "\n" still escaped
    bool mask = false;   // the speaker's name is hidden
};

class CDemoMsgList {
public:
    int threshold = NoThreshold;
    std::vector<std::unique_ptr<CDemoMsg>> entries; // the lines in file order, never null

    // The first line, null when the list has none.
    const CDemoMsg* First() const { return entries.empty() ? nullptr : entries.front().get(); }
};

class CDemoMsgTable {
public:
    using RandomSource = std::function<uint32_t()>;

    // The list of that name, null when there is none; an empty name draws one.
    const CDemoMsgList* Find(std::string_view name) const;
    // One draw: the last list in file order whose threshold is at most the
    // draw (0..99), else the first list; null on a table without lists.
    const CDemoMsgList* PickRandom() const;
    const CDemoMsgList* GetList(int number) const;

    // An empty source draws from the game's generator again.
    void SetRandomSource(RandomSource source) { randomSource_ = std::move(source); }
    void Clear();

    std::map<int, std::unique_ptr<CDemoMsgList>> lists; // by running number in file order
    CNameTable names;

private:
    RandomSource randomSource_;
};

// Reads one message file into the table, names resolved through the face
// map of the context's game data; a face or an expression it lacks gives -1
// and is said with its line. A missing or damaged file leaves the table as
// far as it was filled.
void LoadDemoMsgFile(CDemoMsgTable& table, const std::string& fileName, CSceneContext& context);
void LoadDemoMsgFile(CDemoMsgTable& table, const std::string& fileName, const CFaceMap& faces);

} // namespace QLN::Demo
