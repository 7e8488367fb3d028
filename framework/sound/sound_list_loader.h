// Numbered lists of sound files: each entry's sound is made on first use
// from the file's bytes and kept. The sound-effect list adds the play
// requests of the platform's sound-effect player.
#pragma once

#include <deque>
#include <map>

#include "framework/file/list_loader.h"
#include "platform/sound.h"
#include "platform/sound_effect_player.h"

namespace QLN {

class CSoundListLoader : public CListLoader {
public:
    explicit CSoundListLoader(SoundUse use) : use_(use) {}

    // A link; sounds are made only once a factory is set.
    void SetSoundFactory(CSoundFactory* factory) { factory_ = factory; }

    // The entry's sound, made on first use; the null sound for a number the
    // list does not hold and for a file that cannot be read or played.
    CSmartPointer<CSoundInterface> GetSound(int number);

protected:
    void OnEntryAdded(int number, CListEntry& entry) override;

private:
    CSmartPointer<CSoundInterface> MakeSound(const CListEntry& entry);
    // Lets go of kept sounds, oldest first, until one more fits the load
    // counter; a sound that plays is kept however many there are.
    void MakeRoom();

    SoundUse use_;
    CSoundFactory* factory_ = nullptr;
    std::map<int, CSmartPointer<CSoundInterface>> sounds_;
    std::deque<int> loadOrder_;   // the kept sounds' numbers, oldest first
};

class CSoundEffectListLoader : public CSoundListLoader, public CSoundEffectPlayer {
public:
    CSoundEffectListLoader() : CSoundListLoader(SoundUse::Effect) {}

    CSmartPointer<CSoundInterface> GetSound(int number) override { return CSoundListLoader::GetSound(number); }
};

} // namespace QLN
