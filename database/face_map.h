// Faces: CFaceMap holds every portrait by face number; a CFace has its
// sprite set and named expressions, each a list of sprite frames; and the
// placing of a face's sprite into a sprite node, whole or cut to 100 x 75.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/draw/sprite_node.h"
#include "framework/draw/sprite_set.h"
#include "framework/name_table.h"

namespace QLN {

inline constexpr int PortraitWidth = 100;
inline constexpr int PortraitHeight = 75;

class CFace {
public:
    // Puts the sprite of frame `frame` of the named expression into the
    // node, at (x, y). An unknown expression, frame or sprite leaves the
    // node with an empty sprite and answers false.
    bool SetExpressionSprite(CSpriteNode& target, std::string_view expressionName, int frame, int x, int y);
    // The same with the expression by number.
    bool SetExpressionSpriteByNumber(CSpriteNode& target, int expression, int frame, int x, int y);

    std::string name; // Shift-JIS
    Draw::CSpriteSet spriteSet;
    std::map<int, std::vector<int>> expressions; // expression number -> sprite indices, frame 0 first
    CNameTable expressionNames;                  // expression name -> number, from 0 in file order
};

class CFaceMap {
public:
    // The face of the number, null when there is none (characters without a
    // known face carry -1).
    CFace* GetFace(int faceNumber);
    const CFace* GetFace(int faceNumber) const;

    // Places a face's sprite as CFace does, then cuts it with `crop` to the
    // 100 x 75 window that starts at the sprite's offset (within its plane);
    // the offset is cleared either way, so the face's top-left corner lands
    // on (x, y). An unknown face leaves the node with an empty sprite.
    void SetFaceSprite(CSpriteNode& target, int faceNumber, int expression, int frame, int x, int y, bool crop);
    void SetFaceSpriteByName(CSpriteNode& target, int faceNumber, std::string_view expressionName, int frame, int x,
                             int y, bool crop);

    void Clear() { faces.clear(); }

    std::map<int, std::unique_ptr<CFace>> faces; // by face number, from 0 in file order
};

// Reads the face map file and, from within it, every face file, entering
// the face names in FaceNames. A faulty entry ends the list there.
void LoadFaceMapFile(CFaceMap& faceMap, const std::string& fileName);
// Reads one face file: its sprite definitions and its expressions.
void LoadFaceFile(CFace& face, const std::string& fileName);

} // namespace QLN
