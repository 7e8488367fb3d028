#include "framework/file/file_accessor.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "framework/file/archive.h"
#include "framework/file/file_path.h"
#include "framework/file/scramble.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

enum ReadResult : int { kLoaded = 0, kNotFound = 1, kSizeUnknown = 2, kTooLarge = 3, kReadFailed = 4, kCloseFailed = 5 };

std::string& BaseFolderStorage()
{
    static std::string folder;
    return folder;
}

std::string& UserFolderStorage()
{
    static std::string folder;
    return folder;
}

std::string WithTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string RootFolder(FileRoot root)
{
    return root == FileRoot::Data ? CFileAccessor::GetBaseFolder() : CFileAccessor::GetUserFolder();
}

// The steps of a name that is allowed inside a root, with at least one step.
std::optional<std::vector<std::string>> StepsOf(const std::string& name)
{
    std::optional<std::vector<std::string>> steps = SplitFileName(name);
    if (steps && steps->empty()) steps.reset();
    return steps;
}

// A line that starts at `from`: its content ends before a CR LF pair or a
// bare LF (files saved by other editors), or at `end`; a CR that no LF
// follows is content.
struct LineSpan {
    const uint8_t* contentEnd;
    const uint8_t* next;   // where the following line starts
};

LineSpan FindLine(const uint8_t* from, const uint8_t* end)
{
    const auto* feed = static_cast<const uint8_t*>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
    if (!feed) return {end, end};
    const uint8_t* contentEnd = feed > from && feed[-1] == '\r' ? feed - 1 : feed;
    return {contentEnd, feed + 1};
}

} // namespace

void CFileAccessor::SetBaseFolder(const std::string& folder) { BaseFolderStorage() = WithTrailingSlash(folder); }

std::string CFileAccessor::GetBaseFolder()
{
    if (BaseFolderStorage().empty()) BaseFolderStorage() = FileSystem::CurrentFolder();
    return BaseFolderStorage();
}

void CFileAccessor::SetUserFolder(const std::string& folder) { UserFolderStorage() = WithTrailingSlash(folder); }

std::string CFileAccessor::GetUserFolder()
{
    return UserFolderStorage().empty() ? GetBaseFolder() : UserFolderStorage();
}

std::string CFileAccessor::ResolvePath(const std::string& name, FileRoot root)
{
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return {};
    return FileSystem::ResolveCaseInsensitive(RootFolder(root), *steps);
}

int CFileAccessor::Read(const std::string& name, FileRoot root)
{
    if (name.empty()) return -1;
    Close();
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return kNotFound;
    const std::string rootFolder = RootFolder(root);
    int result = LoadLooseFile(FileSystem::ResolveCaseInsensitive(rootFolder, *steps));
    if (result == kNotFound) result = LoadFromArchives(rootFolder, *steps);
    if (result == kLoaded) FinishImage();
    else Close();
    return result;
}

int CFileAccessor::ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root)
{
    int result = Read(name, root);
    if (result == kLoaded) bytes.assign(GetMemory(), GetMemory() + GetSize());
    return result;
}

int CFileAccessor::ReadLooseBytes(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root)
{
    if (name.empty()) return -1;
    Close();
    const std::string path = ResolvePath(name, root);
    int result = path.empty() ? kNotFound : LoadLooseFile(path);
    if (result == kLoaded) bytes.assign(image_.get(), image_.get() + imageSize_);
    Close();
    return result;
}

int CFileAccessor::LoadLooseFile(const std::string& path)
{
    FileSystem::CReadOnlyFile file;
    if (!file.Open(path)) return kNotFound;
    const int64_t size = file.GetSize();
    if (size < 0) return kSizeUnknown;
    if (size > kMaxFileSize || !AllocateImage(static_cast<uint32_t>(size))) return kTooLarge;
    if (!file.ReadAt(0, image_.get(), imageSize_)) return kReadFailed;
    return file.Close() ? kLoaded : kCloseFailed;
}

// Any folder of the tree may be shipped as "<folder>.dat" beside it. The walk
// goes from the file's own folder upwards and ends with the archive of the
// first folder under the root: nothing above the root is ever opened.
int CFileAccessor::LoadFromArchives(const std::string& rootFolder, const std::vector<std::string>& steps)
{
    for (size_t depth = steps.size() - 1; depth > 0; --depth) {
        std::vector<std::string> archiveSteps(steps.begin(), steps.begin() + depth);
        archiveSteps.back() += ".dat";
        CArchive archive;
        if (!archive.Open(FileSystem::ResolveCaseInsensitive(rootFolder, archiveSteps))) continue;
        ArchiveEntry entry;
        if (!archive.Find(LowerCaseName(JoinEntryName(steps, depth)), entry)) continue;
        if (!AllocateImage(entry.fullSize)) return kTooLarge;
        return archive.ReadEntry(entry, image_.get()) ? kLoaded : kReadFailed;
    }
    return kNotFound;
}

bool CFileAccessor::AllocateImage(uint32_t size)
{
    try {
        image_ = std::make_unique_for_overwrite<uint8_t[]>(size_t{size} + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    imageSize_ = size;
    image_[size] = 0;
    return true;
}

void CFileAccessor::FinishImage()
{
    scrambled_ = HasScrambleMark({image_.get(), imageSize_});
    if (scrambled_) ScrambleBytes({image_.get() + kScrambleMark.size(), imageSize_ - kScrambleMark.size()});
    cursor_ = GetMemory();
}

const uint8_t* CFileAccessor::GetMemory() const
{
    if (!image_) return nullptr;
    return scrambled_ ? image_.get() + kScrambleMark.size() : image_.get();
}

uint32_t CFileAccessor::GetSize() const
{
    return scrambled_ ? imageSize_ - static_cast<uint32_t>(kScrambleMark.size()) : imageSize_;
}

const uint8_t* CFileAccessor::Rewind() { return cursor_ = GetMemory(); }

size_t CFileAccessor::GetReadPosition() const
{
    return cursor_ ? static_cast<size_t>(cursor_ - GetMemory()) : 0;
}

int CFileAccessor::ReadLine(std::string& line)
{
    if (!cursor_) return 3;
    if (cursor_ >= End()) return 1;
    const LineSpan span = FindLine(cursor_, End());
    line.assign(cursor_, span.contentEnd);
    cursor_ = span.next;
    return 0;
}

int CFileAccessor::ReadLineBuffer(char* buffer, int bufferSize)
{
    assert(bufferSize >= 2 && "a buffer that holds no character never gets past a line");
    if (!cursor_) return 3;
    if (cursor_ >= End()) return 1;
    const LineSpan span = FindLine(cursor_, End());
    const size_t room = static_cast<size_t>(bufferSize) - 1;
    const size_t length = static_cast<size_t>(span.contentEnd - cursor_);
    if (length > room) {
        std::memcpy(buffer, cursor_, room);
        buffer[room] = '\0';
        cursor_ += room;
        return 2;
    }
    std::memcpy(buffer, cursor_, length);
    buffer[length] = '\0';
    cursor_ = span.next;
    return 0;
}

int CFileAccessor::ReadBytes(void* destination, size_t count)
{
    if (!cursor_) return 2;
    if (cursor_ >= End() || static_cast<size_t>(End() - cursor_) < count) return 1;
    std::memcpy(destination, cursor_, count);
    cursor_ += count;
    return 0;
}

int CFileAccessor::Scramble()
{
    if (!image_ || scrambled_ || HasScrambleMark({image_.get(), imageSize_})) return 1;
    std::unique_ptr<uint8_t[]> content = std::move(image_);
    const uint32_t contentSize = imageSize_;
    if (!AllocateImage(contentSize + static_cast<uint32_t>(kScrambleMark.size()))) {
        image_ = std::move(content);
        return 1;
    }
    std::memcpy(image_.get(), kScrambleMark.data(), kScrambleMark.size());
    std::memcpy(image_.get() + kScrambleMark.size(), content.get(), contentSize);
    ScrambleBytes({image_.get() + kScrambleMark.size(), contentSize});
    cursor_ = image_.get();
    return 0;
}

int CFileAccessor::Write(const std::string& name, const void* data, size_t size)
{
    const std::string path = ResolvePath(name, FileRoot::User);
    std::string failure = "the name leads outside the folder";
    const int result = path.empty() ? FileSystem::kCannotCreate : FileSystem::WriteFileAtomically(path, data, size, &failure);
    // The settings and the saves are lost when this fails: the player must
    // hear of it.
    if (result != FileSystem::kWritten)
        std::fprintf(stderr, "quelmarin: cannot save %s in %s: %s\n", ToUtf8(name).c_str(), GetUserFolder().c_str(),
                     failure.c_str());
    return result;
}

int CFileAccessor::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    return Write(name, bytes.data(), bytes.size());
}

int CFileAccessor::CreateParentFolders(const std::string& name)
{
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return 1;
    steps->pop_back();
    return FileSystem::CreateFolders(FileSystem::ResolveCaseInsensitive(GetUserFolder(), *steps)) ? 0 : 1;
}

int CFileAccessor::Delete(const std::string& name)
{
    if (name.empty()) return -1;
    std::string path = ResolvePath(name, FileRoot::User);
    return !path.empty() && FileSystem::RemoveFile(path) ? 0 : 1;
}

int CFileAccessor::Rename(const std::string& name, const std::string& newName)
{
    if (name.empty() || newName.empty()) return -1;
    const std::string from = ResolvePath(name, FileRoot::User);
    const std::string to = ResolvePath(newName, FileRoot::User);
    return !from.empty() && !to.empty() && FileSystem::RenameFile(from, to) ? 0 : 1;
}

int CFileAccessor::Close()
{
    image_.reset();
    imageSize_ = 0;
    cursor_ = nullptr;
    scrambled_ = false;
    return 0;
}

} // namespace QLN
