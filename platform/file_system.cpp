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

} // namespace

bool CReadOnlyFile::Open(const std::string& path)
{
    Close();
    // Non-blocking, so that a FIFO or a device in place of a file is turned
    // down at once instead of waiting for a writer; reads of a regular file
    // never block anyway.
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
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
    const std::string folder = FolderOf(path);
    RemoveStaleTemporaries(folder, NameOf(path));
    // A hidden name that no "*.ext" pattern matches, should a crash leave it.
    std::string temporary = folder + "/" + TemporaryPattern(NameOf(path));
    auto fail = [&](WriteResult result) {
        if (failure) *failure = std::strerror(errno);
        return result;
    };
    int descriptor = FaultAt(WriteFault::Create) ? -1 : mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return fail(WriteResult::CannotCreate);
    // mkstemp makes the file private; a saved file reads like any other.
    fchmod(descriptor, 0644);
    if (!WriteAll(descriptor, data, size) || FaultAt(WriteFault::Sync) || fsync(descriptor) != 0) {
        const WriteResult result = fail(WriteResult::WriteFailed);
        close(descriptor);
        unlink(temporary.c_str());
        return result;
    }
    if (close(descriptor) != 0 || FaultAt(WriteFault::Rename) || rename(temporary.c_str(), path.c_str()) != 0) {
        const WriteResult result = fail(WriteResult::CloseFailed);
        unlink(temporary.c_str());
        return result;
    }
    SyncFolder(folder);
    return WriteResult::Written;
}

void SetWriteFault(WriteFault fault, size_t bytesBeforeFailure) { PlannedWriteFault() = {fault, bytesBeforeFailure}; }

bool RenameFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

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
    const char* system = std::getenv("TMPDIR");
    std::string base = system != nullptr && *system == '/' ? system : "/tmp";
    if (base.back() != '/') base += '/';
    std::string pattern = base + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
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
