// The sound lists of tests/fixtures/sound, loaded over the silent sound
// device, for the music and sound-effect manager tests.
#pragma once

#include <algorithm>
#include <string>

#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_list_loader.h"
#include "framework/sound/sound_lists.h"
#include "platform/silent_sound_device.h"

namespace QLN {

// Members are built in declaration order: the device first, then bgmList before bgm, which takes
// it, and seList before se.
struct SoundTestWorld {
    static constexpr int SoundFrames = 10;

    SoundTestWorld()
    {
        // The list and name file names used by the tests resolve inside the fixture sound folder.
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/sound");
        // The global name tables and volumes are reset, so each world starts the same whatever
        // earlier tests left.
        BgmNames = CNameTable();
        SeNames = CNameTable();
        BgmVolume = 0;
        SeVolume = 0;
        bgmList->SetSoundFactory(&device);
        seList.SetSoundFactory(&device);
    }

    void LoadLists(const std::string& seNameFile = "se_id.txt")
    {
        LoadBgmLists(*bgmList, "bgm.txt", "bgm_id.txt");
        LoadSeLists(seList, "se.txt", seNameFile);
    }

    // The frame loop's after-frame steps.
    void EndFrame()
    {
        // The manager updates before the device advances, so a fade step and a sound's end both
        // take effect within the same EndFrame.
        bgm.Update();
        seList.Tick();
        device.AdvanceFrame();
    }

    CSilentSound& SelectedMusic(int number) { return dynamic_cast<CSilentSound&>(*bgmList->GetSound(number)); }

    int CountCalls(const std::string& fileAndCall) const
    {
        // This counts journal lines ending in a space plus the argument, for example " se\ok.wav
        // Play", so the file name must match in full.
        return static_cast<int>(std::count_if(device.Journal().begin(), device.Journal().end(),
            [&](const std::string& line) { return line.ends_with(" " + fileAndCall); }));
    }

    CSilentSoundDevice device{SoundFrames};
    CSmartPointer<CBgmList> bgmList{new CBgmList};
    CBgmManager bgm{bgmList};
    CSoundEffectListLoader seList;
    CSeManager se{seList};
};

} // namespace QLN
