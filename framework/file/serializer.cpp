#include "framework/file/serializer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace QLN {

void CSerializer::Clear()
{
    buffer_.clear();
    buffer_.shrink_to_fit();
    storing_ = true;
    failed_ = false;
    readPosition_ = 0;
}

void CSerializer::SetStoring(bool storing)
{
    storing_ = storing;
    failed_ = false;
    readPosition_ = 0;
    if (storing) buffer_.clear();
}

bool CSerializer::SetReadPosition(size_t position)
{
    if (position > buffer_.size()) return false;
    readPosition_ = position;
    return true;
}

// The buffer can be replaced or cut under the read position (Load, GetBuffer),
// so a position past its end counts as nothing left.
size_t CSerializer::RemainingBytes() const
{
    return readPosition_ < buffer_.size() ? buffer_.size() - readPosition_ : 0;
}

const uint8_t* CSerializer::Take(size_t count)
{
    if (failed_) return nullptr;
    if (RemainingBytes() < count) {
        failed_ = true;
        return nullptr;
    }
    const uint8_t* bytes = buffer_.data() + readPosition_;
    readPosition_ += count;
    return bytes;
}

template <typename Unsigned>
void CSerializer::SerializeUnsigned(Unsigned& value)
{
    if (storing_) {
        for (size_t index = 0; index < sizeof(Unsigned); ++index) buffer_.push_back(static_cast<uint8_t>(value >> (8 * index)));
        return;
    }
    const uint8_t* bytes = Take(sizeof(Unsigned));
    if (!bytes) return;
    Unsigned loaded = 0;
    for (size_t index = 0; index < sizeof(Unsigned); ++index) loaded |= static_cast<Unsigned>(bytes[index]) << (8 * index);
    value = loaded;
}

void CSerializer::Serialize32(uint32_t& value) { SerializeUnsigned(value); }

void CSerializer::Serialize16(uint16_t& value) { SerializeUnsigned(value); }

void CSerializer::SerializeByte(uint8_t& value) { SerializeUnsigned(value); }

void CSerializer::SerializeInt(int& value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    SerializeUnsigned(bits);
    value = static_cast<int>(bits);
}

void CSerializer::SerializeBool(bool& value)
{
    uint8_t byte = value ? 1 : 0;
    SerializeUnsigned(byte);
    value = byte != 0;
}

// The zero byte is looked for only among the bytes left: a string that runs
// to the buffer's end fails the load.
void CSerializer::SerializeString(std::string& value)
{
    if (storing_) {
        buffer_.insert(buffer_.end(), value.begin(), value.end());
        buffer_.push_back(0);
        return;
    }
    if (failed_) return;
    const size_t remaining = RemainingBytes();
    const uint8_t* start = buffer_.data() + readPosition_;
    const void* terminator = remaining > 0 ? std::memchr(start, 0, remaining) : nullptr;
    if (!terminator) {
        failed_ = true;
        return;
    }
    const size_t length = static_cast<const uint8_t*>(terminator) - start;
    value.assign(reinterpret_cast<const char*>(start), length);
    readPosition_ += length + 1;
}

bool CSerializer::CountFits(int count, size_t smallestRecordSize)
{
    if (failed_) return false;
    if (count < 0 || static_cast<uint64_t>(count) * smallestRecordSize > RemainingBytes()) {
        failed_ = true;
        return false;
    }
    return true;
}

namespace {

// An element can cost far more in memory than in the stream (an empty string:
// one byte, and a whole string object), so the elements a count claims may
// take at most four times the bytes left, plus a little for short lists.
bool ElementsFitInMemory(int count, size_t elementSize, size_t remainingBytes)
{
    constexpr uint64_t MemoryPerStreamByte = 4;
    constexpr uint64_t ShortListAllowance = 64 * 1024;
    return static_cast<uint64_t>(count) * elementSize <= MemoryPerStreamByte * remainingBytes + ShortListAllowance;
}

} // namespace

// A loaded count is checked against the bytes left before anything is
// allocated, and the vector changes only once every element has been read.
template <typename Element, typename SerializeElement>
void CSerializer::SerializeVector(std::vector<Element>& values, size_t smallestElementSize, SerializeElement serializeElement)
{
    int count = static_cast<int>(values.size());
    SerializeInt(count);
    if (storing_) {
        for (size_t index = 0; index < values.size(); ++index) {
            Element element = values[index];
            serializeElement(element);
        }
        return;
    }
    if (!CountFits(count, smallestElementSize)) return;
    if (!ElementsFitInMemory(count, sizeof(Element), RemainingBytes())) {
        failed_ = true;
        return;
    }
    std::vector<Element> loaded(static_cast<size_t>(count));
    for (size_t index = 0; index < loaded.size() && !failed_; ++index) {
        Element element{};
        serializeElement(element);
        loaded[index] = std::move(element);
    }
    if (!failed_) values.swap(loaded);
}

void CSerializer::SerializeVector32(std::vector<uint32_t>& values)
{
    SerializeVector(values, 4, [this](uint32_t& value) { Serialize32(value); });
}

void CSerializer::SerializeVector16(std::vector<uint16_t>& values)
{
    SerializeVector(values, 2, [this](uint16_t& value) { Serialize16(value); });
}

// An empty string is still its zero byte.
void CSerializer::SerializeStrings(std::vector<std::string>& values)
{
    SerializeVector(values, 1, [this](std::string& value) { SerializeString(value); });
}

void CSerializer::SerializeBytes(std::vector<uint8_t>& values)
{
    SerializeVector(values, 1, [this](uint8_t& value) { SerializeByte(value); });
}

void CSerializer::SerializeBools(std::vector<bool>& values)
{
    SerializeVector(values, 1, [this](bool& value) { SerializeBool(value); });
}

void CSerializer::SerializeInts(std::vector<int>& values)
{
    SerializeVector(values, 4, [this](int& value) { SerializeInt(value); });
}

// Storing works on a copy of the other's buffer, so a serializer may store
// itself. A loaded read position must lie inside the loaded buffer, and the
// other changes only once all three values have loaded.
void CSerializer::SerializeSerializer(CSerializerBase& other)
{
    std::vector<uint8_t> buffer = storing_ ? other.GetBuffer() : std::vector<uint8_t>();
    bool storing = other.IsStoring();
    int readPosition = static_cast<int>(std::min<size_t>(other.GetReadPosition(), std::numeric_limits<int>::max()));
    SerializeBytes(buffer);
    SerializeBool(storing);
    SerializeInt(readPosition);
    if (storing_ || failed_) return;
    if (readPosition < 0 || static_cast<size_t>(readPosition) > buffer.size()) {
        failed_ = true;
        return;
    }
    other.SetStoring(storing);
    other.GetBuffer().swap(buffer);
    other.SetReadPosition(static_cast<size_t>(readPosition));
}

void CSerializer::Assign(CSerializerBase& other)
{
    if (&other == this) return;
    buffer_ = other.GetBuffer();
    storing_ = other.IsStoring();
    failed_ = other.Failed();
    readPosition_ = std::min(other.GetReadPosition(), buffer_.size());
}

// Makes the file's folder too: nothing else creates "savedata", so a first save would fail.
WriteResult CSerializer::Save(const std::string& name) const { return WriteUserFile(name, buffer_); }

ReadResult CSerializer::Load(const std::string& name)
{
    const ReadResult result = CFileAccessor().ReadAll(name, buffer_, FileRoot::User);
    if (result != ReadResult::Loaded) buffer_.clear();
    return result;
}

} // namespace QLN
