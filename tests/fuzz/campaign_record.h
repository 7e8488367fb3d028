// A record shaped like the campaign of a save file: a summary of ints, nested
// records in a counted map, and every kind of value the serializer writes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/file/serializer.h"

namespace QLN::Fuzz {

struct CProgressRecord : CSerializable {
    int level = 1;
    int experience = 0;
    bool trained = false;
    std::string name;
    std::vector<int> abilities;
    std::vector<bool> flags;

    void Serialize(CSerializerBase& serializer) override
    {
        serializer.SerializeInt(level);
        serializer.SerializeInt(experience);
        serializer.SerializeBool(trained);
        serializer.SerializeString(name);
        serializer.SerializeInts(abilities);
        serializer.SerializeBools(flags);
    }
};

struct CCampaignRecord : CSerializable {
    int summary[11] = {};
    int nextScenario = -1;
    std::map<int, CProgressRecord> progress;
    std::vector<std::string> notes;
    std::vector<uint8_t> marks;
    uint16_t version = 0;
    uint32_t money = 0;
    uint8_t chapter = 0;

    void Serialize(CSerializerBase& serializer) override
    {
        for (int& value : summary) serializer.SerializeInt(value);
        serializer.SerializeInt(nextScenario);
        SerializeProgress(serializer);
        serializer.SerializeStrings(notes);
        serializer.SerializeBytes(marks);
        serializer.Serialize16(version);
        serializer.Serialize32(money);
        serializer.SerializeByte(chapter);
    }

private:
    // A counted map as the game's records write one: the count, then each
    // key and record. A loaded count is only trusted while nothing failed.
    void SerializeProgress(CSerializerBase& serializer)
    {
        int count = static_cast<int>(progress.size());
        serializer.SerializeInt(count);
        if (serializer.IsStoring()) {
            for (auto& [id, record] : progress) {
                int key = id;
                serializer.SerializeInt(key);
                serializer.SerializeObject(record);
            }
            return;
        }
        progress.clear();
        for (int index = 0; index < count && !serializer.Failed(); ++index) {
            int key = 0;
            CProgressRecord record;
            serializer.SerializeInt(key);
            serializer.SerializeObject(record);
            if (!serializer.Failed()) progress[key] = record;
        }
    }
};

} // namespace QLN::Fuzz
