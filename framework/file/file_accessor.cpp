#include "framework/file/file_accessor.h"

#include <cassert>
#include <cstdio>
#include <cerrno>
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

// The settings and the saves are lost when a write fails: the player must
// hear of it.
void SayNotSaved(const std::string& name, const std::string& reason)
{
    std::fprintf(stderr, "quelmarin: cannot save %s in %s: %s\n", ToUtf8(name).c_str(), CFileAccessor::GetUserFolder().c_str(),
                 reason.c_str());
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

ReadResult CFileAccessor::Read(const std::string& name, FileRoot root)
{
    if (name.empty()) return ReadResult::EmptyName;
    Close();
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return ReadResult::NotFound;
    const std::string rootFolder = RootFolder(root);
    ReadResult result = LoadLooseFile(FileSystem::ResolveCaseInsensitive(rootFolder, *steps));
    if (result == ReadResult::NotFound) result = LoadFromArchives(rootFolder, *steps);
    if (result == ReadResult::Loaded) FinishImage();
    else Close();
    return result;
}

ReadResult CFileAccessor::ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root)
{
    const ReadResult result = Read(name, root);
    if (result == ReadResult::Loaded) bytes.assign(GetMemory(), GetMemory() + GetSize());
    return result;
}

ReadResult CFileAccessor::ReadLooseBytes(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root)
{
    if (name.empty()) return ReadResult::EmptyName;
    Close();
    const std::string path = ResolvePath(name, root);
    const ReadResult result = path.empty() ? ReadResult::NotFound : LoadLooseFile(path);
    if (result == ReadResult::Loaded) bytes.assign(image_.get(), image_.get() + imageSize_);
    Close();
    return result;
}

ReadResult CFileAccessor::LoadLooseFile(const std::string& path)
{
    FileSystem::CReadOnlyFile file;
    if (!file.Open(path)) return ReadResult::NotFound;
    const int64_t size = file.GetSize();
    if (size < 0) return ReadResult::SizeUnknown;
    if (size > kMaxFileSize || !AllocateImage(static_cast<uint32_t>(size))) return ReadResult::TooLarge;
    if (!file.ReadAt(0, image_.get(), imageSize_)) return ReadResult::ReadFailed;
    return file.Close() ? ReadResult::Loaded : ReadResult::CloseFailed;
}

// Any folder of the tree may be shipped as "<folder>.dat" beside it. The walk
// goes from the file's own folder upwards and ends with the archive of the
// first folder under the root: nothing above the root is ever opened.
ReadResult CFileAccessor::LoadFromArchives(const std::string& rootFolder, const std::vector<std::string>& steps)
{
    for (size_t depth = steps.size() - 1; depth > 0; --depth) {
        std::vector<std::string> archiveSteps(steps.begin(), steps.begin() + depth);
        archiveSteps.back() += ".dat";
        CArchive archive;
        if (!archive.Open(FileSystem::ResolveCaseInsensitive(rootFolder, archiveSteps))) continue;
        ArchiveEntry entry;
        if (!archive.Find(LowerCaseName(JoinEntryName(steps, depth)), entry)) continue;
        if (!AllocateImage(entry.fullSize)) return ReadResult::TooLarge;
        return archive.ReadEntry(entry, image_.get()) ? ReadResult::Loaded : ReadResult::ReadFailed;
    }
    return ReadResult::NotFound;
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

size_t CFileAccessor::GetReadPosition() const
{
    return cursor_ ? static_cast<size_t>(cursor_ - GetMemory()) : 0;
}

LineResult CFileAccessor::ReadLine(std::string& line)
{
    if (!cursor_) return LineResult::NoImage;
    if (cursor_ >= End()) return LineResult::End;
    const LineSpan span = FindLine(cursor_, End());
    line.assign(cursor_, span.contentEnd);
    cursor_ = span.next;
    return LineResult::Line;
}

LineResult CFileAccessor::ReadLineBuffer(char* buffer, int bufferSize)
{
    assert(bufferSize >= 2 && "a buffer that holds no character never gets past a line");
    if (!cursor_) return LineResult::NoImage;
    if (cursor_ >= End()) return LineResult::End;
    const LineSpan span = FindLine(cursor_, End());
    const size_t room = static_cast<size_t>(bufferSize) - 1;
    const size_t length = static_cast<size_t>(span.contentEnd - cursor_);
    if (length > room) {
        std::memcpy(buffer, cursor_, room);
        buffer[room] = '\0';
        cursor_ += room;
        return LineResult::DidNotFit;
    }
    std::memcpy(buffer, cursor_, length);
    buffer[length] = '\0';
    cursor_ = span.next;
    return LineResult::Line;
}

WriteResult CFileAccessor::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = ResolvePath(name, FileRoot::User);
    std::string failure = "the name leads outside the folder";
    const WriteResult result = path.empty() ? WriteResult::CannotCreate
                                            : FileSystem::WriteFileAtomically(path, bytes.data(), bytes.size(), &failure);
    if (result != WriteResult::Written) SayNotSaved(name, failure);
    return result;
}

WriteResult WriteUserFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    errno = 0;
    if (!CFileAccessor::CreateParentFolders(name)) {
        SayNotSaved(name, errno != 0 ? std::strerror(errno) : "the name leads outside the folder");
        return WriteResult::CannotCreate;
    }
    return CFileAccessor().WriteBytes(name, bytes);
}

bool CFileAccessor::CreateParentFolders(const std::string& name)
{
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return false;
    steps->pop_back();
    return FileSystem::CreateFolders(FileSystem::ResolveCaseInsensitive(GetUserFolder(), *steps));
}

bool CFileAccessor::Rename(const std::string& name, const std::string& newName)
{
    const std::string from = ResolvePath(name, FileRoot::User);
    const std::string to = ResolvePath(newName, FileRoot::User);
    return !from.empty() && !to.empty() && FileSystem::RenameFile(from, to);
}

void CFileAccessor::Close()
{
    image_.reset();
    imageSize_ = 0;
    cursor_ = nullptr;
    scrambled_ = false;
}

} // namespace QLN
