#include "framework/sound/sound_list_loader.h"

#include <utility>
#include <vector>

#include "framework/file/file_accessor.h"

namespace QLN {

CSmartPointer<CSoundInterface> CSoundListLoader::GetSound(int number)
{
    const auto known = sounds_.find(number);
    if (known != sounds_.end()) return known->second;
    const CListEntry* entry = GetEntry(number);
    if (!entry || !factory_) return NullSound();
    // A file that fails stays the null sound, so it is not read every frame.
    return sounds_[number] = MakeSound(*entry);
}

CSmartPointer<CSoundInterface> CSoundListLoader::MakeSound(const CListEntry& entry)
{
    std::vector<uint8_t> bytes;
    CFileAccessor accessor;
    if (accessor.ReadAll(entry.fileName, bytes) != ReadResult::Loaded) return NullSound();
    return factory_->CreateSound(entry.fileName, std::move(bytes), use_);
}

} // namespace QLN
