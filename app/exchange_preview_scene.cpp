// The --exchange preview: the exchange built in a world of the scene's own,
// the battle demo called over it, the program ended after it.
#include "app/exchange_preview_scene.h"

#include <utility>

#include "app/exchange_builder.h"
#include "framework/game_main.h"
#include "framework/scene_factory.h"
#include "tactics/world/world.h"

namespace QLN {

CExchangePreviewScene::CExchangePreviewScene(const CExchangeFile& file, std::function<int()> frameNow,
                                             CExchangePreviewResult& result)
    : CScene(std::make_unique<SLG::CWorld>()), file_(file), frameNow_(std::move(frameNow)), result_(result)
{
}

SLG::CWorld& CExchangePreviewScene::GetWorld() { return static_cast<SLG::CWorld&>(GetContext()); }

void CExchangePreviewScene::OnInit(CSceneContext& context)
{
    InheritContext(context);
    if (!context.exchange || !BuildExchange(file_, GetWorld(), *context.exchange, result_.error)) {
        if (result_.error.empty()) result_.error = file_.Where(0, "no exchange to fill");
        End(context);
        return;
    }
    demoCreated_ = frameNow_();
    GetManager()->Call(SceneBattleDemo, true);
}

int CExchangePreviewScene::OnResume(int, CSceneContext& context)
{
    result_.frames = frameNow_() - demoCreated_ + 1;
    End(context);
    return 0;
}

void CExchangePreviewScene::End(CSceneContext& context)
{
    if (context.game) context.game->CloseApp();
}

} // namespace QLN
