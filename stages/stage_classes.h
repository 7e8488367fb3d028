// The stage-script classes of the ten stage types (T_05 and H_05 share one).
// Each holds only its description; the rules live in the common base.
#pragma once

#include "stages/stage_script.h"

namespace QLN::SLG {

enum StageType : int {
    StageC01 = 0,
    StageT02 = 1,
    StageT03 = 2,
    StageT04 = 3,
    StageT05 = 4,
    StageH02 = 5,
    StageH03 = 6,
    StageH04 = 7,
    StageH05 = 8,
    StageC06 = 9,
};

class CStageC01 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageC01() : CStageScript(Description()) {}
};

class CStageT02 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageT02() : CStageScript(Description()) {}
};

class CStageT03 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageT03() : CStageScript(Description()) {}
};

class CStageT04 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageT04() : CStageScript(Description()) {}
};

// T_05 and H_05: one class, so the two behave identically.
class CStage05 : public CStageScript {
public:
    static const StageDescription& Description();
    CStage05() : CStageScript(Description()) {}
};

class CStageH02 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageH02() : CStageScript(Description()) {}
};

class CStageH03 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageH03() : CStageScript(Description()) {}
};

class CStageH04 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageH04() : CStageScript(Description()) {}
};

class CStageC06 : public CStageScript {
public:
    static const StageDescription& Description();
    CStageC06() : CStageScript(Description()) {}
};

// Every stage type's class with the map engine's stage registry.
void RegisterStageClasses();

} // namespace QLN::SLG
