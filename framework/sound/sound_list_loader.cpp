/*
 * Keeps one sound per list number. GetSound returns the kept sound, or makes a new one from the
 * entry's file through the factory, first calling MakeRoom to drop the oldest idle sounds over the
 * load counter's limit. OnEntryAdded forgets a number whose entry changes, so the next use builds
 * it again.
 */
#include "framework/sound/sound_list_loader.h"

#include <deque>
#include <utility>
#include <vector>

#include "framework/file/file_accessor.h"

namespace QLN {

CSmartPointer<CSoundInterface> CSoundListLoader::GetSound(int number)
{
    const auto known = sounds_.find(number);
    if (known != sounds_.end()) return known->second;
    const CListEntry* entry = GetEntry(number);
    // Nothing is kept in this case, so a factory or an entry added later still gets its sound
    // made.
    if (!entry || !factory_) return NullSound();
    MakeRoom();
    loadOrder_.push_back(number);
    // A file that fails stays the null sound, so it is not read every frame.
    return sounds_[number] = MakeSound(*entry);
}

void CSoundListLoader::MakeRoom()
{
    const std::size_t limit = static_cast<std::size_t>(GetLoadCounter().GetLimit());
    // With a limit of 4 and 4 sounds kept, the oldest sound that is not playing is dropped. If
    // every sound plays, none is dropped and the cache goes past the limit.
    for (auto kept = loadOrder_.begin(); kept != loadOrder_.end() && sounds_.size() >= limit;) {
        const auto sound = sounds_.find(*kept);
        if (sound->second->IsPlay()) {
            ++kept;
            continue;
        }
        sounds_.erase(sound);
        kept = loadOrder_.erase(kept);
    }
}

void CSoundListLoader::OnEntryAdded(int number, CListEntry&)
{
    sounds_.erase(number);
    std::erase(loadOrder_, number);
}

CSmartPointer<CSoundInterface> CSoundListLoader::MakeSound(const CListEntry& entry)
{
    std::vector<uint8_t> bytes;
    CFileAccessor accessor;
    if (accessor.ReadAll(entry.fileName, bytes) != ReadResult::Loaded) return NullSound();
    return factory_->CreateSound(entry.fileName, std::move(bytes), use_);
}

} // namespace QLN
