/*
 * Resolves game file names inside the data or user root and loads whole files into memory. A loose
 * file is tried first, then the ".dat" archives of its enclosing folders, and for a "!" name, a
 * registered memory block. Read tries LoadFile with the name and then with each SearchPaths
 * prefix; LoadFile fills image_, imageSize_ and the source flags, and FinishImage strips a
 * scramble mark and places the cursor that the line and byte readers advance. ReleaseImage resets
 * all of that state together, and LoadFile calls it before filling a new image. The base and user
 * folders and the alias registry are function-local statics shared by every accessor.
 */
#include "framework/file/file_accessor.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include "framework/file/archive.h"
#include "framework/file/file_path.h"
#include "framework/file/scramble.h"
#include "platform/app_startup.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

// A function-local static is built on first use, so static initialisers in other files can already
// call the folder functions.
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

// The living aliases, in the order they were made.
std::vector<const CMemoryAlias*>& Aliases()
{
    // Holds pointers it does not own; each CMemoryAlias adds itself when constructed and erases
    // itself when destroyed.
    static std::vector<const CMemoryAlias*> aliases;
    return aliases;
}

std::string WithTrailingSlash(std::string folder)
{
    // An empty folder becomes "/", so setting "" does not make GetBaseFolder capture the current
    // folder again.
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
    // An empty step list would name the root folder itself, so it is refused like a name
    // SplitFileName rejects.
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
    // Example: from the start of "ab\r\ncd", the content is "ab" and the next line starts at 'c';
    // for "ab\r" with no LF, the content is "ab\r" up to the end.
    const auto* feed = static_cast<const uint8_t*>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
    if (!feed) return {end, end};
    // The test feed > from keeps feed[-1] from reading before the start of an empty line.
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

// The SearchPaths prefixes; none while it holds no list.
const std::vector<std::string>& SearchPrefixes()
{
    static const std::vector<std::string> none;
    // When SearchPaths holds no list, an empty static list is answered, so callers can always loop
    // over the result.
    return SearchPaths ? *SearchPaths : none;
}

// Evaluated during static initialisation, so CaptureBaseFolder is registered without any caller;
// the flag itself is never read.
[[maybe_unused]] const bool BaseFolderCaptureRegistered = CFileAccessor::RegisterBaseFolderCapture();

} // namespace

// Starts as an empty list rather than as no list.
CSmartPointer<std::vector<std::string>> SearchPaths{std::make_shared<std::vector<std::string>>()};

std::string NormalizePath(const std::string& name, FileRoot root)
{
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return {};
    // Only maps the steps under the root; the file need not exist.
    return FileSystem::ResolveCaseInsensitive(RootFolder(root), *steps);
}

bool MakeTempFileName(std::string& name)
{
    name = FileSystem::MakeTemporaryFile("YNE");
    return !name.empty();
}

void CFileAccessor::SetBaseFolder(const std::string& folder) { BaseFolderStorage() = WithTrailingSlash(folder); }

std::string CFileAccessor::GetBaseFolder()
{
    // If nothing has set the folder yet, the current folder is captured here, even before the
    // start-up callbacks run.
    if (BaseFolderStorage().empty()) CaptureBaseFolder();
    return BaseFolderStorage();
}

void CFileAccessor::CaptureBaseFolder() { SetBaseFolder(FileSystem::CurrentFolder()); }

bool CFileAccessor::RegisterBaseFolderCapture()
{
    CAppStartup::Register(&CFileAccessor::CaptureBaseFolder);
    return true;
}

void CFileAccessor::SetUserFolder(const std::string& folder) { UserFolderStorage() = WithTrailingSlash(folder); }

std::string CFileAccessor::GetUserFolder()
{
    return UserFolderStorage().empty() ? GetBaseFolder() : UserFolderStorage();
}

CFileAccessor::~CFileAccessor()
{
    // The stream is closed first; ReleaseImage then also deletes a temporary file named by name_.
    stream_.Close();
    ReleaseImage();
}

int CFileAccessor::Open(const std::string& name, const std::string& mode)
{
    // Its result is ignored; with a stream open, Close closes only the stream and leaves any image
    // in place.
    Close();
    if (OpenStream(name, mode)) return 0;
    for (const std::string& prefix : SearchPrefixes()) {
        if (OpenStream(prefix + "/" + name, mode)) return 0;
    }
    return 1;
}

bool CFileAccessor::OpenStream(const std::string& name, const std::string& mode)
{
    // Only read modes without '+' ("r", "rb") use the data root; "r+", 'w' and 'a' modes go to the
    // user root.
    const bool reads = mode.starts_with('r') && mode.find('+') == std::string::npos;
    const std::string path = NormalizePath(name, reads ? FileRoot::Data : FileRoot::User);
    if (path.empty() || !stream_.Open(path, mode)) return false;
    // name_ changes only when the stream opens.
    name_ = path;
    return true;
}

int CFileAccessor::Print(const std::string& text)
{
    if (!stream_.IsOpen()) return -1;
    return stream_.Write(text) ? 0 : 1;
}

std::FILE* CFileAccessor::GetFile() const { return stream_.Get(); }

ReadResult CFileAccessor::Read(const std::string& name, FileRoot root)
{
    ReadResult result = LoadFile(name, root);
    // The last code is kept, so a NotFound from a later prefix can hide an earlier TooLarge. An
    // empty name skips the prefixes.
    if (result == ReadResult::Loaded || result == ReadResult::EmptyName) return result;
    for (const std::string& prefix : SearchPrefixes()) {
        result = LoadFile(prefix + "/" + name, root);
        if (result == ReadResult::Loaded) break;
    }
    return result;
}

// An open stream stays open: streams and images are independent.
ReadResult CFileAccessor::LoadFile(const std::string& name, FileRoot root)
{
    // Checked before ReleaseImage, so an empty name leaves the current image alone.
    if (name.empty()) return ReadResult::EmptyName;
    ReleaseImage();
    name_ = name;
    // These record the request itself, not a disk path; CreateTemporary later resolves them again
    // with NormalizePath.
    root_ = root;
    // An alias returns before FinishImage: its block is served as it is, never unscrambled. If no
    // living alias has the name, an ordinary file of that name is tried.
    if (name.starts_with('!') && LoadAlias(name)) return ReadResult::Loaded;
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    ReadResult result = ReadResult::NotFound;
    if (steps) {
        const std::string rootFolder = RootFolder(root);
        result = LoadLooseFile(FileSystem::ResolveCaseInsensitive(rootFolder, *steps));
        // Archives are consulted only when no loose file exists. A loose file that exists but
        // fails to load keeps its own error rather than falling back to an archive copy.
        if (result == ReadResult::NotFound) result = LoadFromArchives(rootFolder, *steps);
    }
    if (result == ReadResult::Loaded) {
        FinishImage();
        return result;
    }
    // A failed load drops any partly filled buffer and the name.
    ReleaseImage();
    // UnknownAlias is answered only when the "!" name also found no file; other failures keep
    // their code.
    return result == ReadResult::NotFound && name.starts_with('!') ? ReadResult::UnknownAlias : result;
}

bool CFileAccessor::LoadAlias(const std::string& name)
{
    std::shared_ptr<const std::vector<uint8_t>> block = CMemoryAlias::Find(name);
    if (!block) return false;
    // An empty vector may have no storage; the image of an empty file still has a start.
    static const uint8_t emptyBlock = 0;
    aliasBlock_ = std::move(block);
    image_ = aliasBlock_->empty() ? &emptyBlock : aliasBlock_->data();
    // The CMemoryAlias constructor asserts that the block size fits UINT32_MAX.
    imageSize_ = static_cast<uint32_t>(aliasBlock_->size());
    cursor_ = image_;
    // alias_ makes CreateTemporary copy the block to a file, because the block has no path.
    alias_ = true;
    return true;
}

ReadResult CFileAccessor::ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root)
{
    const ReadResult result = Read(name, root);
    // GetMemory and GetSize skip a scramble mark, so only the content is copied.
    if (result == ReadResult::Loaded) bytes.assign(GetMemory(), GetMemory() + GetSize());
    return result;
}

ReadResult CFileAccessor::ReadLooseBytes(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root)
{
    if (name.empty()) return ReadResult::EmptyName;
    // The image is released both first and last: the bytes leave by copy and the accessor keeps
    // nothing.
    ReleaseImage();
    const std::string path = NormalizePath(name, root);
    const ReadResult result = path.empty() ? ReadResult::NotFound : LoadLooseFile(path);
    // Without FinishImage, the range includes a scramble mark if the file has one.
    if (result == ReadResult::Loaded) bytes.assign(image_, End());
    ReleaseImage();
    return result;
}

ReadResult CFileAccessor::LoadLooseFile(const std::string& path)
{
    FileSystem::CReadOnlyFile file;
    if (!file.Open(path)) return ReadResult::NotFound;
    const int64_t size = file.GetSize();
    // A negative size means the size could not be determined.
    if (size < 0) return ReadResult::SizeUnknown;
    // The comparison happens in 64 bits before the cast, so an oversized file cannot wrap into a
    // small uint32_t.
    if (size > kMaxFileSize || !AllocateImage(static_cast<uint32_t>(size))) return ReadResult::TooLarge;
    if (!file.ReadAt(0, ownedImage_.get(), imageSize_)) return ReadResult::ReadFailed;
    // The result of Close is checked, so a close error reports CloseFailed instead of Loaded.
    return file.Close() ? ReadResult::Loaded : ReadResult::CloseFailed;
}

// Any folder of the tree may be shipped as "<folder>.dat" beside it. The walk
// goes from the file's own folder upwards and ends with the archive of the
// first folder under the root: nothing above the root is ever opened.
ReadResult CFileAccessor::LoadFromArchives(const std::string& rootFolder, const std::vector<std::string>& steps)
{
    // StepsOf guarantees at least one step, so size() - 1 cannot wrap. For the steps a, b and
    // c.txt, depth 2 opens "a/b.dat" and depth 1 opens "a.dat"; a one-step name opens no archive.
    for (size_t depth = steps.size() - 1; depth > 0; --depth) {
        std::vector<std::string> archiveSteps(steps.begin(), steps.begin() + depth);
        archiveSteps.back() += ".dat";
        CArchive archive;
        if (!archive.Open(FileSystem::ResolveCaseInsensitive(rootFolder, archiveSteps))) continue;
        ArchiveEntry entry;
        // Find also answers false for an untrusted first match, so the walk moves on to the next
        // folder up.
        if (!archive.Find(LowerCaseName(JoinEntryName(steps, depth)), entry)) continue;
        if (!AllocateImage(entry.fullSize)) return ReadResult::TooLarge;
        // Tells CreateTemporary that the content has no disk file of its own.
        fromArchive_ = true;
        return archive.ReadEntry(entry, ownedImage_.get()) ? ReadResult::Loaded : ReadResult::ReadFailed;
    }
    return ReadResult::NotFound;
}

bool CFileAccessor::AllocateImage(uint32_t size)
{
    try {
        // The extra byte holds the zero terminator; size_t{size} + 1 cannot wrap even for
        // UINT32_MAX.
        ownedImage_ = std::make_unique_for_overwrite<uint8_t[]>(size_t{size} + 1);
    } catch (const std::bad_alloc&) {
        // On bad_alloc the assignment never happened, so ownedImage_ keeps its old block.
        return false;
    }
    image_ = ownedImage_.get();
    imageSize_ = size;
    ownedImage_[size] = 0;
    return true;
}

void CFileAccessor::FinishImage()
{
    scrambled_ = HasScrambleMark({image_, imageSize_});
    // Only the bytes after the mark are unscrambled, in place; GetMemory and GetSize then skip the
    // mark.
    if (scrambled_) ScrambleBytes({ownedImage_.get() + kScrambleMark.size(), imageSize_ - kScrambleMark.size()});
    cursor_ = GetMemory();
}

std::string CFileAccessor::GetName() const { return name_; }

std::string CFileAccessor::GetFileNamePart() const { return FileNamePart(name_); }

std::string CFileAccessor::GetSuffix() const { return SuffixOf(name_); }

const uint8_t* CFileAccessor::GetMemory() const
{
    if (!image_) return nullptr;
    return scrambled_ ? image_ + kScrambleMark.size() : image_;
}

uint32_t CFileAccessor::GetSize() const
{
    return scrambled_ ? imageSize_ - static_cast<uint32_t>(kScrambleMark.size()) : imageSize_;
}

size_t CFileAccessor::GetReadPosition() const
{
    // Measured from the content start, so a mark never counts.
    return cursor_ ? static_cast<size_t>(cursor_ - GetMemory()) : 0;
}

LineResult CFileAccessor::ReadLine(std::string& line)
{
    if (!cursor_) return LineResult::NoImage;
    // At End no further line is produced: "a\n" gives one line, not a second empty one.
    if (cursor_ >= End()) return LineResult::End;
    const LineSpan span = FindLine(cursor_, End());
    line.assign(cursor_, span.contentEnd);
    cursor_ = span.next;
    return LineResult::Line;
}

LineResult CFileAccessor::ReadLineBuffer(char* buffer, int bufferSize)
{
    // Such a buffer could not be terminated, or would never get past a line.
    if (bufferSize < 2) return LineResult::BufferTooSmall;
    if (!cursor_) return LineResult::NoImage;
    if (cursor_ >= End()) return LineResult::End;
    const LineSpan span = FindLine(cursor_, End());
    const size_t room = static_cast<size_t>(bufferSize) - 1;
    const size_t length = static_cast<size_t>(span.contentEnd - cursor_);
    // A long line is cut at room bytes and the cursor stops inside it. With bufferSize 4, "abcdef"
    // answers "abc" with DidNotFit and then "def" with Line.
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

int CFileAccessor::ReadQuotedText(std::string& text, int workSize)
{
    // With at least 2 bytes of work space, ReadLineBuffer never answers BufferTooSmall here.
    std::vector<char> work(static_cast<size_t>(std::max(workSize, 2)));
    if (ReadLineBuffer(work.data(), static_cast<int>(work.size())) != LineResult::Line) return 1;
    std::string joined = work.data();
    // The whole first line is compared, quotes included.
    if (joined == "\"END\"") return 1;
    // The first character is taken as the opening quote and removed.
    if (!joined.empty()) joined.erase(0, 1);
    // The loop ends once the joined text ends in a quote. A line reading "abc" in quotes ends at
    // once with abc; a lone quote leaves the text empty, so reading goes on to the next line.
    while (joined.empty() || joined.back() != '"') {
        if (ReadLineBuffer(work.data(), static_cast<int>(work.size())) != LineResult::Line) return 1;
        joined += '\n';
        joined += work.data();
    }
    joined.pop_back();
    // text is assigned only here, so every failure leaves it untouched.
    text = std::move(joined);
    return 0;
}

// Without an image, GetMemory answers null, so the cursor becomes null again.
const uint8_t* CFileAccessor::Rewind() { return cursor_ = GetMemory(); }

int CFileAccessor::ReadBytes(void* destination, size_t count)
{
    if (!cursor_) return 2;
    // The first test keeps End() - cursor_ from being negative before the cast; at the end of the
    // content even a zero count answers 1.
    if (cursor_ >= End() || static_cast<size_t>(End() - cursor_) < count) return 1;
    std::memcpy(destination, cursor_, count);
    cursor_ += count;
    return 0;
}

// Saves the content without any mark, in the user folder.
WriteResult CFileAccessor::SaveImage(const std::string& name) { return Write(name, GetMemory(), GetSize()); }

int CFileAccessor::Scramble()
{
    // Refuses an image that is already marked, whether it was unscrambled on load (scrambled_) or
    // still carries the mark, as an alias block or the result of Scramble can.
    if (!image_ || scrambled_ || HasScrambleMark({image_, imageSize_})) return 1;
    // The size with the mark must fit the 32-bit image size.
    if (imageSize_ > kMaxFileSize) return 1;
    // imageSize_ is at most kMaxFileSize (256 MiB), far below UINT32_MAX, so adding the mark's
    // length cannot wrap.
    const uint32_t scrambledSize = imageSize_ + static_cast<uint32_t>(kScrambleMark.size());
    std::unique_ptr<uint8_t[]> block;
    try {
        block = std::make_unique_for_overwrite<uint8_t[]>(size_t{scrambledSize} + 1);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    std::memcpy(block.get(), kScrambleMark.data(), kScrambleMark.size());
    std::memcpy(block.get() + kScrambleMark.size(), image_, imageSize_);
    // Only the copy after the mark is scrambled; the old image is read before ReleaseImage drops
    // it.
    ScrambleBytes({block.get() + kScrambleMark.size(), imageSize_});
    block[scrambledSize] = 0;
    // ReleaseImage also clears name_ and the flags; because scrambled_ stays false, GetMemory and
    // GetSize now include the mark.
    ReleaseImage();
    ownedImage_ = std::move(block);
    image_ = cursor_ = ownedImage_.get();
    imageSize_ = scrambledSize;
    return 0;
}

int CFileAccessor::Delete(const std::string& name)
{
    if (name.empty()) return -1;
    const std::string path = NormalizePath(name, FileRoot::User);
    return !path.empty() && FileSystem::RemoveFile(path) ? 0 : 1;
}

int CFileAccessor::CreateTemporary(bool force)
{
    // With force and no image, GetSize answers 0, so the temporary file gets zero bytes.
    if (!image_ && !force) return 1;
    // A loose file that was unscrambled holds other bytes on the disk than
    // the content, and the image Scramble made has no file at all: both
    // need a copy too.
    if (force || fromArchive_ || alias_ || scrambled_ || name_.empty()) {
        std::string temporary;
        if (!MakeTempFileName(temporary)) return 2;
        if (!FileSystem::WriteTemporaryFile(temporary, GetMemory(), GetSize())) {
            // A failed write removes the partly made file, so no temporary is left behind.
            FileSystem::RemoveFile(temporary);
            return 2;
        }
        // ReleaseImage runs before temporary_ is set, so it deletes only an older temporary in
        // name_, never the new one.
        ReleaseImage();
        name_ = std::move(temporary);
        temporary_ = true;
        return 0;
    }
    // The path is resolved from the recorded name and root before ReleaseImage clears name_.
    std::string path = NormalizePath(name_, root_);
    ReleaseImage();
    name_ = std::move(path);
    return 0;
}

WriteResult CFileAccessor::Write(const std::string& name, const void* data, size_t size)
{
    const std::string path = NormalizePath(name, FileRoot::User);
    // Preset to the reason for a refused name, the only case that skips WriteFileAtomically.
    std::string failure = "the name leads outside the folder";
    const WriteResult result = path.empty() ? WriteResult::CannotCreate
                                            : FileSystem::WriteFileAtomically(path, data, size, &failure);
    if (result != WriteResult::Written) SayNotSaved(name, failure);
    return result;
}

WriteResult CFileAccessor::WriteLines(const std::string& name, const std::vector<std::string>& lines)
{
    std::string text;
    // Lines are joined with nothing between them, so callers supply their own line endings.
    for (const std::string& line : lines) text += line;
    const WriteResult result = Write(name, text.data(), text.size());
    // CloseFailed is folded into WriteFailed, so callers see one code for any failure after the
    // file was created.
    return result == WriteResult::CloseFailed ? WriteResult::WriteFailed : result;
}

WriteResult CFileAccessor::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    return Write(name, bytes.data(), bytes.size());
}

WriteResult WriteUserFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // Cleared first so a stale errno is not printed when CreateParentFolders fails without setting
    // it, as for a refused name.
    errno = 0;
    if (!CFileAccessor::CreateParentFolders(name)) {
        SayNotSaved(name, errno != 0 ? std::strerror(errno) : "the name leads outside the folder");
        return WriteResult::CannotCreate;
    }
    // A fresh accessor is enough, because Write uses no member state.
    return CFileAccessor().WriteBytes(name, bytes);
}

bool CFileAccessor::CreateParentFolders(const std::string& name)
{
    std::optional<std::vector<std::string>> steps = StepsOf(name);
    if (!steps) return false;
    // Drops the file's own step; for a one-step name no steps are left, which resolves to the user
    // folder itself.
    steps->pop_back();
    return FileSystem::CreateFolders(FileSystem::ResolveCaseInsensitive(GetUserFolder(), *steps));
}

bool CFileAccessor::Rename(const std::string& name, const std::string& newName)
{
    const std::string from = NormalizePath(name, FileRoot::User);
    const std::string to = NormalizePath(newName, FileRoot::User);
    return !from.empty() && !to.empty() && FileSystem::RenameFile(from, to);
}

int CFileAccessor::Close()
{
    // With a stream open, the image is kept; a second Close then releases it.
    if (stream_.IsOpen()) return stream_.Close() ? 0 : -1;
    ReleaseImage();
    return 0;
}

void CFileAccessor::ReleaseImage()
{
    ownedImage_.reset();
    aliasBlock_.reset();
    image_ = nullptr;
    imageSize_ = 0;
    cursor_ = nullptr;
    scrambled_ = false;
    alias_ = false;
    fromArchive_ = false;
    // Deleted before name_ is cleared, because name_ holds the temporary file's path.
    if (temporary_) FileSystem::RemoveFile(name_);
    temporary_ = false;
    name_.clear();
}

CMemoryAlias::CMemoryAlias(std::shared_ptr<const std::vector<uint8_t>> block) : block_(std::move(block))
{
    assert(block_ && block_->size() <= UINT32_MAX && "an alias names a block an image can hold");
    char name[48];
    // The name comes from the block's address and size, so living aliases of different blocks get
    // different names.
    std::snprintf(name, sizeof name, "!%jx,%zx", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(block_->data())),
                  block_->size());
    name_ = name;
    // Find can see the alias from here until its destructor erases it.
    Aliases().push_back(this);
}

CMemoryAlias::~CMemoryAlias() { std::erase(Aliases(), this); }

std::shared_ptr<const std::vector<uint8_t>> CMemoryAlias::Find(std::string_view name)
{
    for (const CMemoryAlias* alias : Aliases()) {
        // A linear search; when names repeat, the alias made first wins.
        if (alias->name_ == name) return alias->block_;
    }
    return nullptr;
}

} // namespace QLN
