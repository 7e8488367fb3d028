// What every sound factory shares: the volume curve, the null sound and the
// file suffixes that name a sound format.
#include "platform/sound.h"

#include <array>
#include <cctype>
#include <cmath>

namespace QLN {

double VolumeToGain(int volume)
{
    if (volume <= SilentVolume) return 0.0;
    if (volume >= FullVolume) return 1.0;
    return std::pow(10.0, volume / 2000.0);
}

CSmartPointer<CSoundInterface> NullSound()
{
    static const CSmartPointer<CSoundInterface> null(std::make_shared<CNullSound>());
    return null;
}

std::string SoundSuffix(std::string_view fileName)
{
    const size_t dot = fileName.find_last_of('.');
    const size_t separator = fileName.find_last_of("/\\");
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) return {};
    std::string suffix(fileName.substr(dot + 1));
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix;
}

bool IsSoundSuffix(std::string_view suffix)
{
    static constexpr std::array<std::string_view, 4> Known = {"ogg", "wav", "mp3", "mid"};
    for (std::string_view known : Known)
        if (suffix == known) return true;
    return false;
}

} // namespace QLN
