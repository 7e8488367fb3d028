// CSerializer: the byte stream of config.ini, the saves and the suspend file.
// One Serialize body per class writes or reads, by the mode, little-endian
// values with no header, tags or version: the order of the calls is the file
// format, so stored files depend on it staying exactly as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"

namespace QLN {

class CSerializer;
// The name the records' Serialize operations take.
using CSerializerBase = CSerializer;

class CSerializable {
public:
    virtual ~CSerializable() = default;
    virtual void Serialize(CSerializerBase& serializer) = 0;
};

class CSerializer {
public:
    // Empty, storing.
    void Clear();
    bool IsStoring() const { return storing_; }
    // Reading starts again at the first byte; storing also empties the buffer.
    void SetStoring(bool storing);
    std::vector<uint8_t>& GetBuffer() { return buffer_; }
    // Set by a load that ran past the end, met a count that cannot be right
    // or a string without its zero byte. It stays set until Clear or
    // SetStoring, and every later read leaves its variable as it was, so a
    // caller loads into a copy and keeps it only when nothing failed. A loop
    // over a count it has loaded itself stops once this is set.
    bool Failed() const { return failed_; }
    // For readers that check what they load: a value outside its range fails
    // the load like a buffer that ends too early.
    void SetFailed() { failed_ = true; }
    // Loading: whether `count` records of at least `smallestRecordSize` bytes
    // can still follow. A negative or too large count sets the failure.
    bool CountFits(int count, size_t smallestRecordSize);
    // Loading: the bytes not read yet. A file holding exactly one record
    // leaves none; anything left over means the file is not that record.
    size_t RemainingBytes() const { return buffer_.size() - readPosition_; }

    // The kinds of value the game's records hold.
    void SerializeInt(int& value);
    // 1 byte; any non-zero byte loads as true.
    void SerializeBool(bool& value);
    // An int count, then each int.
    void SerializeInts(std::vector<int>& values);
    void SerializeObject(CSerializable& object) { object.Serialize(*this); }

    // Writes the buffer as the file's whole content into the user folder,
    // creating its folder.
    WriteResult Save(const std::string& name) const;
    // Replaces the buffer by the file's content (an empty buffer when it
    // cannot be read); mode and read position stay.
    ReadResult Load(const std::string& name);

private:
    // Little-endian bytes of an unsigned value.
    template <typename Unsigned>
    void SerializeUnsigned(Unsigned& value);
    // The next `count` bytes, or null (and the failure set) when fewer are left.
    const uint8_t* Take(size_t count);
    template <typename Element, typename SerializeElement>
    void SerializeVector(std::vector<Element>& values, size_t smallestElementSize, SerializeElement serializeElement);

    std::vector<uint8_t> buffer_;
    bool storing_ = true;
    bool failed_ = false;
    size_t readPosition_ = 0;
};

} // namespace QLN
