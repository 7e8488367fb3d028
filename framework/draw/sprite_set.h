// Sprites: named rectangles on the pictures of an image list, each with the
// offset that places it relative to the point it is drawn at. A CSpriteSet
// reads a sprite-definition file and hands out CSprite values by index or name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/draw/plane_list.h"
#include "framework/name_table.h"
#include "platform/draw_types.h"
#include "platform/plane.h"

namespace QLN::Draw {

// One definition as the file gives it; right and bottom are exclusive.
struct CSpriteDef {
    int plane = -1;   // entry number in the set's image list
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// What an element holds and draws. Copies share the plane.
struct CSprite {
    CPlane plane;          // empty: draws nothing
    RECT rect;
    int offsetX = 0;       // subtracted from the drawing position
    int offsetY = 0;

    // Saturated: a definition's coordinates can be any int.
    int GetWidth() const;
    int GetHeight() const;
};

class CSpriteSet {
public:
    virtual ~CSpriteSet() = default;

    // Reads a sprite-definition file into the set, then reads the image list
    // that its planeloader names. A second load numbers its sprites from 0
    // again: its definitions replace those with the same index, while names
    // already present keep their first index.
    void Load(const std::string& fileName);

    // Fills `out` from the definition under `index`. An index without one
    // gets the default definition stored under it (an empty sprite).
    void GetSprite(CSprite& out, int index);
    // As GetSprite with the index of a name the game asks for, -1 (said
    // once) for a name the set lacks.
    void GetSpriteByName(CSprite& out, std::string_view name);
    // The name's index, -1 when unknown.
    int FindSprite(std::string_view name) const { return names_.Find(name); }

    // A name already present keeps its index.
    void AddSpriteName(const std::string& name, int index) { names_.Add(name, index); }
    // Replaces any definition under the index.
    void SetSpriteDef(const CSpriteDef& definition, int index) { definitions_[index] = definition; }
    const std::map<int, CSpriteDef>& GetSpriteDefs() const { return definitions_; }

    // Forgets definitions, names and loaded planes.
    void Clear();

private:
    CPlaneList planes_;
    std::map<int, CSpriteDef> definitions_;
    CNameTable names_;
};

} // namespace QLN::Draw
