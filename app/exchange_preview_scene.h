// The scene of --exchange, in the logo's place after the data load: builds
// the exchange that the file describes, shows it in the battle demo (which
// it calls, staying below it) and ends the program when the demo returns,
// handing back how many frames the demo ran or why it could not start.
#pragma once

#include <functional>
#include <string>

#include "app/exchange_file.h"
#include "framework/scene_manager.h"

namespace QLN {

namespace SLG {
class CWorld;
}

struct CExchangePreviewResult {
    int frames = -1;    // -1: the demo did not return
    std::string error;  // "FILE:LINE: what" when the exchange could not be built
};

class CExchangePreviewScene : public CScene {
public:
    // `frameNow` answers the number of the frame being run.
    CExchangePreviewScene(const CExchangeFile& file, std::function<int()> frameNow, CExchangePreviewResult& result);

    void OnInit(CSceneContext& context) override;
    // The demo has returned: the frames it ran from its creation to its
    // return, both frames counted.
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    SLG::CWorld& GetWorld();
    void End(CSceneContext& context);

    const CExchangeFile& file_;
    std::function<int()> frameNow_;
    CExchangePreviewResult& result_;
    int demoCreated_ = 0;
};

} // namespace QLN
