// The settings record, its file and how it takes effect.
#include "framework/settings.h"

#include <algorithm>
#include <vector>

#include "framework/file/file_finder.h"

namespace QLN {
namespace {

int ClampPercent(int percent)
{
    // 150 becomes 100 and -5 becomes 0.
    return std::clamp(percent, 0, 100);
}

} // namespace

void CSettings::Serialize(CSerializerBase& serializer)
{
    // The one field order serves both reading and writing, so reordering these lines changes the
    // file layout and stops older files from loading.
    serializer.SerializeInt(reserved);
    serializer.SerializeBool(fullScreen);
    serializer.SerializeInt(colorDepth);
    serializer.SerializeInt(musicVolume);
    serializer.SerializeInt(soundEffectVolume);
    serializer.SerializeBool(frameSkip);
    serializer.SerializeBool(showGrid);
    // A count and 4-byte ints: the same bytes as a vector of ints, whose
    // loading refuses a count the remaining bytes cannot hold.
    std::vector<int> ids(recordedIds.begin(), recordedIds.end());
    serializer.SerializeInts(ids);
    // Rebuilding the set sorts the ids and drops any duplicates read from the file.
    if (!serializer.IsStoring()) recordedIds = std::set<int>(ids.begin(), ids.end());
}

void CSettings::Apply(ISettingsTarget& target) const
{
    target.SetMusicVolume(PercentToHundredthsOfDecibel(musicVolume));
    target.SetSoundEffectVolume(PercentToHundredthsOfDecibel(soundEffectVolume));
    target.SetGridShown(showGrid);
}

int CSettings::PercentToHundredthsOfDecibel(int percent)
{
    // 50 percent gives (50 - 100) * 10000 / 100 = -5000.
    return (ClampPercent(percent) - 100) * 10000 / 100;
}

void CSettings::LoadAtStart(const std::string& fileName)
{
    const bool existed = CFileFinder::FileExists(fileName);
    // If this save fails, Load fails too and leaves the defaults.
    if (!existed) Save(fileName);
    Load(fileName);
    // Set after Load, because Load replaces every field.
    if (!existed) fullScreen = true;
}

bool CSettings::Load(const std::string& fileName)
{
    CSerializer serializer;
    serializer.SetStoring(false);
    const bool read = serializer.Load(fileName) == ReadResult::Loaded;
    // Read into a separate record, so a partial read never leaves this one half-overwritten.
    CSettings loaded;
    if (read) loaded.Serialize(serializer);
    if (!read || serializer.Failed()) {
        *this = CSettings();
        return false;
    }
    // Apply clamps again, but clamping here also keeps the stored volumes in 0..100.
    loaded.musicVolume = ClampPercent(loaded.musicVolume);
    loaded.soundEffectVolume = ClampPercent(loaded.soundEffectVolume);
    *this = loaded;
    return true;
}

bool CSettings::Save(const std::string& fileName)
{
    CSerializer serializer;
    Serialize(serializer);
    // Only a Written result counts as success.
    return serializer.Save(fileName) == WriteResult::Written;
}

} // namespace QLN
