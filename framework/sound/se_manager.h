// Sound effects by name: the operations the game uses on its sound-effect
// list, with the sound-effect volume applied to each sound as it is prepared.
#pragma once

#include <string_view>

#include "platform/smart_pointer.h"
#include "platform/sound.h"

namespace QLN {

class CSoundEffectListLoader;

// The sound-effect volume in hundredths of a decibel (-10000 silent, 0 full).
extern int SeVolume;

// Keeps no state of its own: a link to the game's sound-effect list.
class CSeManager {
public:
    explicit CSeManager(CSoundEffectListLoader& list) : list_(list) {}

    // The list's sound for a number: the null sound when it has none.
    CSmartPointer<CSoundInterface> GetSound(int number);
    // Sets the sound's volume to SeVolume. Every number has a sound object,
    // so this always succeeds and a wait on an unknown number ends at once.
    bool Prepare(int number);
    // Starts the named sound at the list's next tick.
    void Play(std::string_view name);
    // As Play, unless the sound plays already; false then, and when the name
    // or its sound is absent.
    bool PlayOnce(std::string_view name);
    bool IsPlaying(std::string_view name);

    // The script commands work on the list by number.
    CSoundEffectListLoader& GetList() { return list_; }

private:
    CSoundEffectListLoader& list_;
};

} // namespace QLN
