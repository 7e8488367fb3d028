// CSerializer: the byte stream of config.ini, the saves and the suspend file.
// One Serialize body per class writes or reads, by the mode, little-endian
// values with no header, tags or version: the order of the calls is the file
// format, so stored files depend on it staying exactly as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"

namespace QLN {

class CSerializerBase;

class CSerializable {
public:
    virtual ~CSerializable() = default;
    virtual void Serialize(CSerializerBase& serializer) = 0;
};

// What a record's Serialize writes through. Every value operation takes its
// variable by reference: storing reads it, loading overwrites it, and a load
// that fails leaves it as it was.
class CSerializerBase {
public:
    // Empty, storing.
    virtual void Clear() = 0;
    virtual bool IsStoring() const = 0;
    virtual bool& GetStoringFlag() = 0;
    // Reading starts again at the first byte; storing also empties the buffer.
    virtual void SetStoring(bool storing) = 0;
    // The mode alone: buffer and read position stay.
    virtual void SetStoringFlag(bool storing) = 0;
    virtual std::vector<uint8_t>& GetBuffer() = 0;
    // Another serializer whole: its buffer as bytes, its mode as a bool and
    // its read position as an int.
    virtual void SerializeSerializer(CSerializerBase& other) = 0;
    // Vectors: an int count, then each element.
    virtual void SerializeVector32(std::vector<uint32_t>& values) = 0;
    virtual void SerializeVector16(std::vector<uint16_t>& values) = 0;
    virtual void SerializeStrings(std::vector<std::string>& values) = 0;
    virtual void SerializeBytes(std::vector<uint8_t>& values) = 0;
    virtual void SerializeBools(std::vector<bool>& values) = 0;
    virtual void SerializeInts(std::vector<int>& values) = 0;
    virtual void Serialize32(uint32_t& value) = 0;
    virtual void Serialize16(uint16_t& value) = 0;
    // The bytes and a zero byte; a string loads up to its zero byte.
    virtual void SerializeString(std::string& value) = 0;
    virtual void SerializeByte(uint8_t& value) = 0;
    // 1 byte; any non-zero byte loads as true.
    virtual void SerializeBool(bool& value) = 0;
    virtual void SerializeInt(int& value) = 0;
    virtual void SerializeObject(CSerializable& object) = 0;
    // Becomes a copy of `other`: buffer, mode, read position and failure.
    virtual void Assign(CSerializerBase& other) = 0;
    virtual WriteResult Save(const std::string& name) const = 0;
    virtual ReadResult Load(const std::string& name) = 0;
    virtual size_t GetReadPosition() const = 0;
    // A position past the buffer's end is refused (false) and the read
    // position stays.
    virtual bool SetReadPosition(size_t position) = 0;
    virtual ~CSerializerBase() = default;

    // Set by a load that ran past the end, met a count that cannot be right
    // or a string without its zero byte. It stays set until Clear or
    // SetStoring, and every later read leaves its variable as it was, so a
    // caller loads into a copy and keeps it only when nothing failed. A loop
    // over a count it has loaded itself stops once this is set.
    virtual bool Failed() const = 0;
    // For readers that check what they load: a value outside its range fails
    // the load like a buffer that ends too early.
    virtual void SetFailed() = 0;
    // Loading: whether `count` records of at least `smallestRecordSize` bytes
    // can still follow. A negative or too large count sets the failure.
    virtual bool CountFits(int count, size_t smallestRecordSize) = 0;
    // Loading: the bytes not read yet. A file holding exactly one record
    // leaves none; anything left over means the file is not that record.
    virtual size_t RemainingBytes() const = 0;
};

class CSerializer : public CSerializerBase {
public:
    void Clear() override;
    bool IsStoring() const override { return storing_; }
    bool& GetStoringFlag() override { return storing_; }
    void SetStoring(bool storing) override;
    void SetStoringFlag(bool storing) override { storing_ = storing; }
    std::vector<uint8_t>& GetBuffer() override { return buffer_; }
    void SerializeSerializer(CSerializerBase& other) override;
    void SerializeVector32(std::vector<uint32_t>& values) override;
    void SerializeVector16(std::vector<uint16_t>& values) override;
    void SerializeStrings(std::vector<std::string>& values) override;
    void SerializeBytes(std::vector<uint8_t>& values) override;
    void SerializeBools(std::vector<bool>& values) override;
    void SerializeInts(std::vector<int>& values) override;
    void Serialize32(uint32_t& value) override;
    void Serialize16(uint16_t& value) override;
    void SerializeString(std::string& value) override;
    void SerializeByte(uint8_t& value) override;
    void SerializeBool(bool& value) override;
    void SerializeInt(int& value) override;
    void SerializeObject(CSerializable& object) override { object.Serialize(*this); }
    void Assign(CSerializerBase& other) override;
    // Writes the buffer as the file's whole content into the user folder.
    WriteResult Save(const std::string& name) const override;
    // Replaces the buffer by the file's content (an empty buffer when it
    // cannot be read); mode and read position stay.
    ReadResult Load(const std::string& name) override;
    size_t GetReadPosition() const override { return readPosition_; }
    bool SetReadPosition(size_t position) override;

    bool Failed() const override { return failed_; }
    void SetFailed() override { failed_ = true; }
    bool CountFits(int count, size_t smallestRecordSize) override;
    size_t RemainingBytes() const override;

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
