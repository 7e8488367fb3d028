#include "framework/file/serializer.h"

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

const uint8_t* CSerializer::Take(size_t count)
{
    if (failed_) return nullptr;
    if (buffer_.size() - readPosition_ < count) {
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

bool CSerializer::CountFits(int count, size_t smallestRecordSize)
{
    if (failed_) return false;
    if (count < 0 || static_cast<uint64_t>(count) * smallestRecordSize > buffer_.size() - readPosition_) {
        failed_ = true;
        return false;
    }
    return true;
}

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
    std::vector<Element> loaded(static_cast<size_t>(count));
    for (size_t index = 0; index < loaded.size() && !failed_; ++index) {
        Element element{};
        serializeElement(element);
        loaded[index] = std::move(element);
    }
    if (!failed_) values.swap(loaded);
}

void CSerializer::SerializeInts(std::vector<int>& values)
{
    SerializeVector(values, 4, [this](int& value) { SerializeInt(value); });
}

WriteResult CSerializer::Save(const std::string& name) const { return WriteUserFile(name, buffer_); }

ReadResult CSerializer::Load(const std::string& name)
{
    const ReadResult result = CFileAccessor().ReadAll(name, buffer_, FileRoot::User);
    if (result != ReadResult::Loaded) buffer_.clear();
    return result;
}

} // namespace QLN
