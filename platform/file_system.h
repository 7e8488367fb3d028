// The file primitives the game's file layer stands on: read-only files, atomic
// writes and write streams, temporary files, folders and their sorted
// listings, and the lookup that finds a game name (Shift-JIS, any case) among
// the UTF-8 names on the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace QLN::FileSystem {

enum class EntryKind { Missing, File, Folder, Other };

struct FolderEntry {
    std::string name;   // UTF-8, as on the disk
    EntryKind kind;     // of what the name leads to (links followed)
    bool isSymlink;
};

// A regular file opened for reading.
class CReadOnlyFile {
public:
    CReadOnlyFile() = default;
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;
    ~CReadOnlyFile() { Close(); }

    // False for anything but a regular file that can be read; never waits
    // (a FIFO or a device is turned down at once).
    bool Open(const std::string& path);
    // The size when opened; -1 when it cannot be queried.
    int64_t GetSize() const;
    // Reads exactly `count` bytes at `offset`; false when fewer are there.
    bool ReadAt(uint64_t offset, void* destination, size_t count) const;
    // False when closing reports an error.
    bool Close();

private:
    int descriptor_ = -1;
};

// The codes of a whole-file write.
enum class WriteResult { Written = 0, CannotCreate = 1, WriteFailed = 2, CloseFailed = 3 };

// Replaces the file's content in one step: a temporary file in the same
// folder is written, flushed to the disk and renamed over `path`, so a crash
// leaves either the old or the new content. On failure the old file is as it
// was, and `failure`, when given, holds the system's reason in words. A
// missing folder gives CannotCreate. Temporary files of earlier writes of
// the same file that are older than this process are removed first.
WriteResult WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* failure = nullptr);

// A buffered stream on one file. Opened for reading ("r", "rb") it reads the
// file as it is; only a regular file opens. Opened for writing (a mode of
// fopen's with 'w', 'a' or '+') it writes a temporary file beside the file,
// a copy of the old content for 'a' and "r+", and Close moves it over the
// file once it is on the disk: a crash or a failed write leaves the old
// content whole, as WriteFileAtomically does.
class CFileStream {
public:
    CFileStream() = default;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;
    ~CFileStream() { Close(); }

    // False for a mode fopen does not take, a file that cannot be read (a
    // read mode, or "r+" on a missing file) or a folder that refuses a file.
    bool Open(const std::string& path, const std::string& mode);
    bool IsOpen() const { return stream_ != nullptr; }
    // The open stream; null when none is open.
    std::FILE* Get() const { return stream_; }
    // False when the bytes cannot be written (always on a read stream).
    bool Write(std::string_view bytes);
    // True when nothing was open, or every byte went to the disk and the
    // file was replaced; a written stream that fails leaves the old file.
    bool Close();

private:
    std::FILE* stream_ = nullptr;
    std::string path_;
    std::string temporary_;   // empty for a read stream
    bool failed_ = false;     // a write failed: Close keeps the old file
};

// Tests only: the step at which every later atomic write and write stream
// fails, as a full disk or a failing device would make it fail, until set
// back to None.
enum class WriteFault { None, Create, AfterBytes, Sync, Rename };
void SetWriteFault(WriteFault fault, size_t bytesBeforeFailure = 0);

// Moves the file in one step, replacing a file already at `to`.
bool RenameFile(const std::string& from, const std::string& to);
// Deletes the file; false when there is none or it cannot be deleted (a
// folder is never deleted).
bool RemoveFile(const std::string& path);
// A FIFO at `path`: what a damaged or hostile data folder may hold in place
// of a file (tests lay one there).
bool MakeNamedPipe(const std::string& path);
// Creates the folder and every missing folder above it; false with errno
// saying why.
bool CreateFolders(const std::string& path);
EntryKind GetKind(const std::string& path);
// Why `path` cannot be reached although something may be there, in the
// system's words ("Too many levels of symbolic links"); empty when it can be
// reached or simply does not exist.
std::string DescribeReachError(const std::string& path);
// Why a file cannot be written at `path` (its folder is missing or refuses
// writing, or a folder stands there), in the system's words; empty when it
// can. Nothing is created.
std::string DescribeWriteError(const std::string& path);
// The folder's entries without "." and "..", sorted by name ignoring the case
// of ASCII letters; empty when the folder cannot be listed.
std::vector<FolderEntry> ListFolder(const std::string& path);
// The process's current folder, ending in '/'.
std::string CurrentFolder();
// Makes a new folder, private to the caller, under the system's temporary
// folder ($TMPDIR, else /tmp) with a unique name that starts with `prefix`.
// Answers its path, or the empty string when it cannot be made.
std::string MakeTemporaryFolder(const std::string& prefix);
// Makes a new empty file, readable and writable by the caller only, in the
// same temporary folder with a unique name that starts with `prefix`, as
// mkstemp does. Answers its path, or the empty string when it cannot be made.
std::string MakeTemporaryFile(const std::string& prefix);
// Writes `size` bytes as the whole content of a file MakeTemporaryFile made.
// It is private to this process, so it is written in place. False when the
// bytes cannot be written or the name is no longer a regular file.
bool WriteTemporaryFile(const std::string& path, const void* data, size_t size);

// Appends the Shift-JIS `components` to `folder` (UTF-8, ending in '/'),
// each converted to UTF-8 and matched against the names on the disk ignoring
// the case of ASCII letters. Components with no match are appended as given,
// so the result also names files that are still to be written.
std::string ResolveCaseInsensitive(const std::string& folder, const std::vector<std::string>& components);

} // namespace QLN::FileSystem
