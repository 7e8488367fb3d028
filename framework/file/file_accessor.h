// CFileAccessor: every file the game reads or writes goes through it. A read
// loads the whole file into memory, from a loose file or else from a ".dat"
// archive standing for one of its folders, and then serves lines or bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace QLN {

// Data (the base folder) is what the game ships and only reads; the user
// folder holds what it writes: config.ini and savedata/. Relative names are
// resolved inside their root and never leave it.
enum class FileRoot { Data, User };

enum class ReadResult { EmptyName = -1, Loaded = 0, NotFound = 1, SizeUnknown = 2, TooLarge = 3, ReadFailed = 4, CloseFailed = 5 };
enum class LineResult { Line = 0, End = 1, DidNotFit = 2, NoImage = 3 };
using WriteResult = FileSystem::WriteResult;

// Writes `bytes` as the whole file `name` of the user folder, creating the
// folders it lies in first; a folder that cannot be made is CannotCreate,
// said on standard error like any failed write.
WriteResult WriteUserFile(const std::string& name, const std::vector<uint8_t>& bytes);

class CFileAccessor {
public:
    CFileAccessor() = default;
    CFileAccessor(const CFileAccessor&) = delete;
    CFileAccessor& operator=(const CFileAccessor&) = delete;
    ~CFileAccessor() { Close(); }

    // Folders are UTF-8 paths; a '/' is appended when missing. The base
    // folder is the current folder until set; the user folder is the base
    // folder until set.
    static void SetBaseFolder(const std::string& folder);
    static std::string GetBaseFolder();
    static void SetUserFolder(const std::string& folder);
    static std::string GetUserFolder();
    // The disk path of `name` inside `root`, folders matched ignoring case,
    // whether a file is there or not; empty for a refused name.
    static std::string ResolvePath(const std::string& name, FileRoot root);

    // Loads the whole file. NotFound also for a refused name (UNC, drive, or
    // nothing but dots and separators).
    ReadResult Read(const std::string& name, FileRoot root = FileRoot::Data);
    // Read, then the content into `bytes`; on failure `bytes` is untouched.
    ReadResult ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root = FileRoot::Data);
    // The loose file's bytes as the disk holds them: no archive is opened and
    // nothing is unscrambled (files the game wrote itself). On failure
    // `bytes` is untouched.
    ReadResult ReadLooseBytes(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root);

    // The next line, ended by CR LF or a bare LF (a lone CR stays in the line).
    LineResult ReadLine(std::string& line);
    // As ReadLine into a buffer of bufferSize (at least 2) bytes, always
    // terminated. DidNotFit: the next call goes on with the same line.
    LineResult ReadLineBuffer(char* buffer, int bufferSize);
    // The content: after the "YPK1" mark of a scrambled file. The image is
    // followed by one zero byte, so text can be scanned as a C string.
    const uint8_t* GetMemory() const;
    uint32_t GetSize() const;
    // How far into the content the cursor is; 0 without an image.
    size_t GetReadPosition() const;

    // Writes into the user folder, replacing the whole content in one step.
    // CannotCreate also for a missing folder or a refused name; on failure
    // the old file stays as it was, and a line on standard error names the
    // folder and the reason.
    WriteResult WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    // Creates the folders that `name` in the user folder lies in; false when
    // they cannot be made.
    static bool CreateParentFolders(const std::string& name);
    // Renames a file of the user folder, replacing one under the new name.
    static bool Rename(const std::string& name, const std::string& newName);

    // Forgets the image.
    void Close();

private:
    ReadResult LoadLooseFile(const std::string& path);
    ReadResult LoadFromArchives(const std::string& rootFolder, const std::vector<std::string>& steps);
    // Owns a new image of `size` content bytes plus the zero byte; false when
    // it cannot be had.
    bool AllocateImage(uint32_t size);
    // Undoes a scramble and puts the cursor at the content.
    void FinishImage();
    const uint8_t* End() const { return image_.get() + imageSize_; }

    std::unique_ptr<uint8_t[]> image_;
    uint32_t imageSize_ = 0;   // with the mark of a scrambled image
    const uint8_t* cursor_ = nullptr;
    bool scrambled_ = false;
};

} // namespace QLN
