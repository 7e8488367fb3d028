// Any bytes as the music list and its names (keys BGM, BGM_ID), the sound-
// effect list and its names (SE, SE_ID) and an image list, split at NUL bytes;
// the folder also holds a small picture the lists may name. Then every
// entry's sound is made and played on the silent device, the sound effects
// are asked for by name, and every image is loaded.
#include <cstdint>

#include "framework/draw/plane_list.h"
#include "framework/name_table.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_list_loader.h"
#include "framework/sound/sound_lists.h"
#include "fuzz_folder.h"
#include "platform/silent_sound_device.h"

namespace {

using namespace QLN;

void PlayAll(CSoundListLoader& list, CSoundFactory& device)
{
    list.SetSoundFactory(&device);
    for (const auto& [number, entry] : list.GetEntries()) list.GetSound(number)->Play();
    list.GetSound(-1)->Play();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool configured = [] {
        Fuzz::Folder().PutPicture();
        return true;
    }();
    (void)configured;
    Fuzz::Folder().PutParts(data, size, {"bgm.txt", "bgm_id.txt", "se.txt", "se_id.txt", "image.txt"});

    // The name tables are the game's own, filled once at start.
    BgmNames = CNameTable();
    SeNames = CNameTable();
    CBgmList music;
    CSoundEffectListLoader effects;
    LoadBgmLists(music, "bgm.txt", "bgm_id.txt");
    LoadSeLists(effects, "se.txt", "se_id.txt");
    auto device = CreateSilentSoundDevice();
    PlayAll(music, *device);
    PlayAll(effects, *device);
    CSeManager(effects).PlayOnce("OK");
    music.GetSound(BgmNames.Find("TITLE"))->Play();

    Draw::CPlaneList images;
    images.SetListFile("image.txt");
    for (const auto& [number, entry] : images.GetEntries()) images.GetPlane(number);
    return 0;
}
