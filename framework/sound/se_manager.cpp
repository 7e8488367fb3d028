/*
 * Maps sound-effect names to list numbers through SeNames and plays those numbers on the list,
 * setting each sound to SeVolume just before it plays.
 */
#include "framework/sound/se_manager.h"

#include "framework/name_table.h"
#include "framework/sound/sound_list_loader.h"

namespace QLN {

int SeVolume = 0;

CSmartPointer<CSoundInterface> CSeManager::GetSound(int number) { return list_.GetSound(number); }

bool CSeManager::Prepare(int number)
{
    GetSound(number)->SetVolume(SeVolume);
    // Always true, so the checks in Play and PlayOnce never block.
    return true;
}

void CSeManager::Play(std::string_view name)
{
    const int number = SeNames.FindAsked(name, "sound");
    if (Prepare(number)) list_.Play(number);
}

bool CSeManager::PlayOnce(std::string_view name)
{
    const int number = SeNames.FindAsked(name, "sound");
    return Prepare(number) && list_.PlayIfStopped(number);
}

bool CSeManager::IsPlaying(std::string_view name) { return list_.IsPlaying(SeNames.FindAsked(name, "sound")); }

} // namespace QLN
