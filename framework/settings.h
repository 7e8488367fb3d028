// The player's options, kept in "config.ini" in the user folder: display
// mode, colour depth, volumes, frame skipping, the grid switch of the map and
// the ids recorded across runs.
#pragma once

#include <set>
#include <string>

#include "framework/file/serializer.h"

namespace QLN {

inline constexpr const char* ConfigFileName = "config.ini";

// Where the settings take effect. The executable routes these to the music
// manager, the sound-effect volume and the map's grid switch, which belong to
// parts of the game the settings cannot see.
class ISettingsTarget {
public:
    virtual ~ISettingsTarget() = default;
    virtual void SetMusicVolume(int hundredthsOfDecibel) = 0;
    virtual void SetSoundEffectVolume(int hundredthsOfDecibel) = 0;
    virtual void SetGridShown(bool shown) = 0;
};

class CSettings : public CSerializable {
public:
    // Both directions of the file, 23 + 4N bytes: reserved, full screen,
    // colour depth, music and sound-effect volume, frame skip, grid switch,
    // then the count and the recorded ids in ascending order.
    void Serialize(CSerializerBase& serializer) override;

    // The volumes (clamped to 0..100 percent) and the grid switch.
    void Apply(ISettingsTarget& target) const;

    // Percent, clamped to 0..100, as hundredths of a decibel: 0 is -10000
    // (silent), 100 is 0 (full).
    static int PercentToHundredthsOfDecibel(int percent);

    // Start-up: when the file is missing, the defaults are written first and
    // full screen is turned on after reading them back.
    void LoadAtStart(const std::string& fileName = ConfigFileName);
    // Reads the whole record from the user folder. A missing, short or
    // inconsistent file gives the defaults and false.
    bool Load(const std::string& fileName = ConfigFileName);
    // Writes the record into the user folder in one step; false on failure,
    // leaving the old file as it was.
    bool Save(const std::string& fileName = ConfigFileName);

    int reserved = 0;
    bool fullScreen = false;
    int colorDepth = 32;
    int musicVolume = 100;       // percent
    int soundEffectVolume = 100; // percent
    bool frameSkip = true;
    bool showGrid = false;
    std::set<int> recordedIds;   // characters that arrived on a map
};

} // namespace QLN
