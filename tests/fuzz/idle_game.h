// A headless game with an empty database and an input node on a script that
// never presses anything: what the fuzz targets that run battle code link
// their world or screen to.
#pragma once

#include <memory>

#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"

namespace QLN::Fuzz {

class CIdleGame {
public:
    CIdleGame()
    {
        platform_ = CreateHeadlessPlatform(std::make_unique<CInputScript>());
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
    }
    CGameMain& Game() { return *game_; }
    CInputNode* Input() { return input_.get(); }

private:
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
};

} // namespace QLN::Fuzz
