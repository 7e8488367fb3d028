// What a symbol file holds once read: still graphics and movie clips, the
// clips' layers and their keyframe records, from which the symbol library
// makes nodes.
#pragma once

#include <array>
#include <climits>
#include <vector>

#include "framework/movie/tween.h"

namespace QLN {

enum SymbolKind { SymbolGraphic = 0, SymbolMovieClip = 1 };

// How a graphic is drawn.
enum GraphicType { GraphicNormal = 0, GraphicSize = 1, GraphicRotate = 2 };

// What a special keyframe shows.
enum SpecialNodeKind {
    NodeKindNone = 0,
    NodeKindSound = 1,
    NodeKindSoundWait = 2,
    NodeKindEnd = 4,
    NodeKindBackVelocity = 5,
    NodeKindBackVisibility = 6,
    NodeKindMessage = 7,
};

enum KeyframeKind { KeyframeStatic = 0, KeyframeTween = 1 };

// The symbol id of a keep reference: no new node, the previous one stays.
constexpr int KeepPreviousNode = INT_MAX;

class CSymbolRecord {
public:
    explicit CSymbolRecord(int kind) : kind(kind) {}
    virtual ~CSymbolRecord() = default;

    const int kind;   // SymbolKind
};

class CGraphicRecord : public CSymbolRecord {
public:
    CGraphicRecord() : CSymbolRecord(SymbolGraphic) {}

    int type = GraphicNormal;
    int sprite = -1;   // index in the library's sprite set
};

struct CKeyframeRecord {
    int kind = KeyframeStatic;
    bool special = true;   // shows a special node rather than a symbol
    int symbol = -1;       // symbol id, or KeepPreviousNode
    int nodeKind = NodeKindNone;
    // Of special nodes: the ctrl code and sound number of a sound, the sound
    // number of a sound wait, the value of a background or message node.
    std::array<int, 2> parameters{};
    int duration = 1;
    CTransform transform;      // a tween's start
    CTransform endTransform;   // tweens only
    int edging = 0;            // tweens only
};

struct CLayerRecord {
    std::vector<CKeyframeRecord> keyframes;
};

class CMovieClipRecord : public CSymbolRecord {
public:
    CMovieClipRecord() : CSymbolRecord(SymbolMovieClip) {}

    std::vector<CLayerRecord> layers;
};

} // namespace QLN
