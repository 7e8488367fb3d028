#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/text_codec.h"

namespace QLN::FileSystem {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
    return lower;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A component's name on the disk. A lead byte before a separator hides the
// separator from the splitter but not from the conversion, so a '/' that
// comes out of it must not turn into a folder step.
std::string DiskName(const std::string& component)
{
    if (IsAscii(component)) return component;
    std::string name = ToUtf8(component);
    std::string safe;
    for (char c : name) {
        if (c == '/') safe += "\xEF\xBF\xBD";
        else safe += c;
    }
    return safe;
}

EntryKind KindOf(mode_t mode)
{
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    return EntryKind::Other;
}

struct WriteFaultPlan {
    WriteFault fault = WriteFault::None;
    size_t bytesBeforeFailure = 0;
};

WriteFaultPlan& PlannedWriteFault()
{
    static WriteFaultPlan plan;
    return plan;
}

// A planned fault fails with the error number of a full disk.
bool FaultAt(WriteFault step)
{
    if (PlannedWriteFault().fault != step) return false;
    errno = ENOSPC;
    return true;
}

bool WriteEveryByte(int descriptor, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A planned fault writes the bytes before it, then fails as a full disk would.
bool WriteAll(int descriptor, const void* data, size_t size)
{
    if (!FaultAt(WriteFault::AfterBytes)) return WriteEveryByte(descriptor, data, size);
    const size_t allowed = std::min(size, PlannedWriteFault().bytesBeforeFailure);
    WriteEveryByte(descriptor, data, allowed);
    return false;
}

// The rename itself is only durable once the folder is flushed too.
void SyncFolder(const std::string& folder)
{
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names in a folder, unsorted, without asking for their kinds.
std::vector<std::string> ListNames(const std::string& path)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
    if (!folder) return names;
    while (const dirent* entry = readdir(folder.get())) names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end());
    return names;
}

// When this process started, on the coarse clock that file times come from:
// a temporary file older than that was left by a process that is gone.
const timespec ProcessStart = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

// The hidden name a crash may leave of a write to `name`: mkstemp's six
// letters and digits replace the X's.
std::string TemporaryPattern(const std::string& name) { return "." + name + ".XXXXXX"; }

bool IsTemporaryOf(const std::string& candidate, const std::string& pattern)
{
    const size_t stem = pattern.size() - 6;
    if (candidate.size() != pattern.size() || candidate.compare(0, stem, pattern, 0, stem) != 0) return false;
    return std::all_of(candidate.begin() + stem, candidate.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool IsBeforeProcessStart(const timespec& time)
{
    return time.tv_sec != ProcessStart.tv_sec ? time.tv_sec < ProcessStart.tv_sec : time.tv_nsec < ProcessStart.tv_nsec;
}

// Removes what killed writes of `name` left in `folder`; a temporary file of
// a writer that is still running is newer than this process and stays.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    const std::string pattern = TemporaryPattern(name);
    for (const std::string& candidate : ListNames(folder)) {
        if (!IsTemporaryOf(candidate, pattern)) continue;
        const std::string path = folder + "/" + candidate;
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && IsBeforeProcessStart(status.st_mtim))
            unlink(path.c_str());
    }
}

// A new temporary file beside `path` for a write that replaces it, once what
// killed writes of the same file left is removed: its descriptor, or -1 with
// errno saying why.
int CreateTemporaryBeside(const std::string& path, std::string& temporary)
{
    const std::string folder = FolderOf(path);
    RemoveStaleTemporaries(folder, NameOf(path));
    // A hidden name that no "*.ext" pattern matches, should a crash leave it.
    temporary = folder + "/" + TemporaryPattern(NameOf(path));
    int descriptor = FaultAt(WriteFault::Create) ? -1 : mkostemp(temporary.data(), O_CLOEXEC);
    // mkstemp makes the file private; a saved file reads like any other.
    if (descriptor >= 0) fchmod(descriptor, 0644);
    return descriptor;
}

// Moves the written temporary over `path`. False, with errno saying why and
// the temporary removed, when it cannot.
bool MoveIntoPlace(const std::string& temporary, const std::string& path)
{
    if (FaultAt(WriteFault::Rename) || rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

// A descriptor open for reading on a regular file, or -1. Non-blocking, so
// that a FIFO or a device in place of a file is turned down at once instead
// of waiting for a writer; reads of a regular file never block anyway.
int OpenRegularFile(const std::string& path)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// What an fopen mode asks of a stream.
struct StreamMode {
    bool valid = false;
    bool writes = false;
    bool keepsOld = false;   // 'a' and "r+" start from the old content
    bool needsOld = false;   // "r+" on a missing file fails
    std::string streamMode;  // for fdopen, without the letters POSIX ignores
};

StreamMode ParseStreamMode(std::string_view mode)
{
    StreamMode parsed;
    if (mode.empty() || std::string_view("rwa").find(mode[0]) == std::string_view::npos) return parsed;
    if (mode.find_first_not_of("bt+", 1) != std::string_view::npos) return parsed;
    const bool update = mode.find('+') != std::string_view::npos;
    parsed.valid = true;
    parsed.writes = mode[0] != 'r' || update;
    parsed.keepsOld = mode[0] != 'w';
    parsed.needsOld = mode[0] == 'r';
    parsed.streamMode = std::string(1, mode[0]) + (update ? "+" : "");
    return parsed;
}

// Copies the old content of `path`, when there is one, into the temporary
// and goes back to its start. False when an old content is needed and
// missing, or cannot be read.
bool CopyOldContent(const std::string& path, int destination, bool needed)
{
    if (GetKind(path) == EntryKind::Missing) return !needed;
    const int source = OpenRegularFile(path);
    if (source < 0) return false;
    std::vector<char> buffer(1 << 16);
    bool copied = true;
    for (;;) {
        const ssize_t got = read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        if (!WriteEveryByte(destination, buffer.data(), static_cast<size_t>(got))) {
            copied = false;
            break;
        }
    }
    close(source);
    return copied && lseek(destination, 0, SEEK_SET) == 0;
}

std::string SystemTemporaryFolder()
{
    const char* system = std::getenv("TMPDIR");
    std::string base = system != nullptr && *system == '/' ? system : "/tmp";
    if (base.back() != '/') base += '/';
    return base;
}

} // namespace

bool CReadOnlyFile::Open(const std::string& path)
{
    Close();
    descriptor_ = OpenRegularFile(path);
    return descriptor_ >= 0;
}

int64_t CReadOnlyFile::GetSize() const
{
    struct stat status {};
    if (descriptor_ < 0 || fstat(descriptor_, &status) != 0) return -1;
    return status.st_size;
}

bool CReadOnlyFile::ReadAt(uint64_t offset, void* destination, size_t count) const
{
    char* bytes = static_cast<char*>(destination);
    while (count > 0) {
        if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
        ssize_t got = pread(descriptor_, bytes, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        offset += static_cast<uint64_t>(got);
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool CReadOnlyFile::Close()
{
    if (descriptor_ < 0) return true;
    int result = close(descriptor_);
    descriptor_ = -1;
    return result == 0;
}

WriteResult WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* failure)
{
    auto fail = [&](WriteResult result) {
        if (failure) *failure = std::strerror(errno);
        return result;
    };
    std::string temporary;
    const int descriptor = CreateTemporaryBeside(path, temporary);
    if (descriptor < 0) return fail(WriteResult::CannotCreate);
    if (!WriteAll(descriptor, data, size) || FaultAt(WriteFault::Sync) || fsync(descriptor) != 0) {
        const WriteResult result = fail(WriteResult::WriteFailed);
        close(descriptor);
        unlink(temporary.c_str());
        return result;
    }
    if (close(descriptor) != 0) {
        const WriteResult result = fail(WriteResult::CloseFailed);
        unlink(temporary.c_str());
        return result;
    }
    return MoveIntoPlace(temporary, path) ? WriteResult::Written : fail(WriteResult::CloseFailed);
}

bool CFileStream::Open(const std::string& path, const std::string& mode)
{
    Close();
    const StreamMode parsed = ParseStreamMode(mode);
    if (!parsed.valid) return false;
    std::string temporary;
    const int descriptor = parsed.writes ? CreateTemporaryBeside(path, temporary) : OpenRegularFile(path);
    if (descriptor < 0) return false;
    const bool ready = !parsed.writes || !parsed.keepsOld || CopyOldContent(path, descriptor, parsed.needsOld);
    std::FILE* stream = ready ? fdopen(descriptor, parsed.streamMode.c_str()) : nullptr;
    if (!stream) {
        close(descriptor);
        if (parsed.writes) unlink(temporary.c_str());
        return false;
    }
    stream_ = stream;
    path_ = path;
    temporary_ = std::move(temporary);
    failed_ = false;
    return true;
}

bool CFileStream::Write(std::string_view bytes)
{
    if (!stream_ || temporary_.empty()) return false;
    size_t count = bytes.size();
    const bool fault = FaultAt(WriteFault::AfterBytes);
    if (fault) count = std::min(count, PlannedWriteFault().bytesBeforeFailure);
    if (std::fwrite(bytes.data(), 1, count, stream_) != count || fault) failed_ = true;
    return !failed_;
}

bool CFileStream::Close()
{
    if (!stream_) return true;
    std::FILE* stream = std::exchange(stream_, nullptr);
    const std::string temporary = std::exchange(temporary_, {});
    if (temporary.empty()) return std::fclose(stream) == 0;
    bool written = !failed_ && std::fflush(stream) == 0 && std::ferror(stream) == 0 && !FaultAt(WriteFault::Sync) &&
                   fsync(fileno(stream)) == 0;
    written = std::fclose(stream) == 0 && written;
    if (!written) {
        unlink(temporary.c_str());
        return false;
    }
    return MoveIntoPlace(temporary, path_);
}

void SetWriteFault(WriteFault fault, size_t bytesBeforeFailure) { PlannedWriteFault() = {fault, bytesBeforeFailure}; }

bool RenameFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool MakeNamedPipe(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

bool CreateFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    if (GetKind(path) == EntryKind::Folder) return true;
    errno = ENOTDIR;  // something else stands where the folder belongs
    return false;
}

EntryKind GetKind(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return EntryKind::Missing;
    return KindOf(status.st_mode);
}

std::string DescribeReachError(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 || errno == ENOENT) return {};
    return std::strerror(errno);
}

std::string DescribeWriteError(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
        return access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    if (errno != ENOENT) return std::strerror(errno);
    return access(FolderOf(path).c_str(), W_OK | X_OK) == 0 ? std::string() : std::strerror(errno);
}

std::vector<FolderEntry> ListFolder(const std::string& path)
{
    std::vector<FolderEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
    if (!folder) return entries;
    const int folderDescriptor = dirfd(folder.get());
    while (const dirent* entry = readdir(folder.get())) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        if (fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        bool isSymlink = S_ISLNK(status.st_mode);
        if (isSymlink && fstatat(folderDescriptor, entry->d_name, &status, 0) != 0) {
            entries.push_back({std::move(name), EntryKind::Missing, true});
            continue;
        }
        entries.push_back({std::move(name), KindOf(status.st_mode), isSymlink});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        std::string lowerA = LowerAscii(a.name), lowerB = LowerAscii(b.name);
        return lowerA != lowerB ? lowerA < lowerB : a.name < b.name;
    });
    return entries;
}

std::string CurrentFolder()
{
    std::string buffer(PATH_MAX, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "./";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    if (buffer.empty() || buffer.back() != '/') buffer += '/';
    return buffer;
}

std::string MakeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = SystemTemporaryFolder() + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

std::string MakeTemporaryFile(const std::string& prefix)
{
    std::string pattern = SystemTemporaryFolder() + prefix + "XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return {};
    close(descriptor);
    return pattern;
}

bool WriteTemporaryFile(const std::string& path, const void* data, size_t size)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool written = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && WriteEveryByte(descriptor, data, size);
    return close(descriptor) == 0 && written;
}

std::string ResolveCaseInsensitive(const std::string& folder, const std::vector<std::string>& components)
{
    std::string path = folder;
    bool searching = true;   // false once a component is missing: nothing below it exists
    for (size_t index = 0; index < components.size(); ++index) {
        if (index > 0) path += '/';
        std::string name = DiskName(components[index]);
        struct stat status {};
        if (searching && lstat((path + name).c_str(), &status) != 0) {
            const std::string wanted = LowerAscii(name);
            searching = false;
            for (const std::string& candidate : ListNames(path)) {
                if (LowerAscii(candidate) == wanted) {
                    name = candidate;
                    searching = true;
                    break;
                }
            }
        }
        path += name;
    }
    return path;
}

} // namespace QLN::FileSystem
