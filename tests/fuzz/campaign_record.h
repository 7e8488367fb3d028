// A record shaped like the campaign of a save file: a summary of ints, nested
// records in a counted map, and every kind of value the serializer writes.
#pragma once

#include <map>
#include <vector>

#include "framework/file/serializer.h"

namespace QLN::Fuzz {

struct CProgressRecord : CSerializable {
    int level = 1;
    int experience = 0;
    bool trained = false;
    std::vector<int> abilities;

    void Serialize(CSerializerBase& serializer) override
    {
        serializer.SerializeInt(level);
        serializer.SerializeInt(experience);
        serializer.SerializeBool(trained);
        serializer.SerializeInts(abilities);
    }
};

struct CCampaignRecord : CSerializable {
    int summary[11] = {};
    int nextScenario = -1;
    std::map<int, CProgressRecord> progress;
    int money = 0;

    void Serialize(CSerializerBase& serializer) override
    {
        for (int& value : summary) serializer.SerializeInt(value);
        serializer.SerializeInt(nextScenario);
        SerializeProgress(serializer);
        serializer.SerializeInt(money);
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
