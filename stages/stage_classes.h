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

// A stage class made from its own description.
template <typename Stage>
class CDescribedStage : public CStageScript {
public:
    CDescribedStage() : CStageScript(Stage::Description()) {}
};

class CStageC01 : public CDescribedStage<CStageC01> {
public:
    static const StageDescription& Description();
};

class CStageT02 : public CDescribedStage<CStageT02> {
public:
    static const StageDescription& Description();
};

class CStageT03 : public CDescribedStage<CStageT03> {
public:
    static const StageDescription& Description();
};

class CStageT04 : public CDescribedStage<CStageT04> {
public:
    static const StageDescription& Description();
};

// T_05 and H_05: one class, so the two behave identically.
class CStage05 : public CDescribedStage<CStage05> {
public:
    static const StageDescription& Description();
};

class CStageH02 : public CDescribedStage<CStageH02> {
public:
    static const StageDescription& Description();
};

class CStageH03 : public CDescribedStage<CStageH03> {
public:
    static const StageDescription& Description();
};

class CStageH04 : public CDescribedStage<CStageH04> {
public:
    static const StageDescription& Description();
};

class CStageC06 : public CDescribedStage<CStageC06> {
public:
    static const StageDescription& Description();
};

// Every stage type's class with the map engine's stage registry.
void RegisterStageClasses();

} // namespace QLN::SLG
