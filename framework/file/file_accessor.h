// CFileAccessor: every file the game reads or writes goes through it. A read
// loads the whole file into memory, from a loose file or else from a ".dat"
// archive standing for one of its folders, and then serves lines or bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QLN {

// Data (the base folder) is what the game ships and only reads; the user
// folder holds what it writes: config.ini and savedata/. Relative names are
// resolved inside their root and never leave it.
enum class FileRoot { Data, User };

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

    // Loads the whole file. 0 loaded, -1 empty name, 1 not found (also for a
    // refused name: UNC, drive, or nothing but dots and separators), 2 size
    // unknown, 3 too large to hold, 4 read or decoding failed, 5 close failed.
    int Read(const std::string& name, FileRoot root = FileRoot::Data);
    // Read, then the content into `bytes`; on failure `bytes` is untouched.
    int ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root = FileRoot::Data);
    // The loose file's bytes as the disk holds them: no archive is opened and
    // nothing is unscrambled (files the game wrote itself). The codes of Read;
    // on failure `bytes` is untouched.
    int ReadLooseBytes(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root);

    // The next line, ended by CR LF or a bare LF (a lone CR stays in the line).
    // 0 with a line, 1 at the end, 3 without an image.
    int ReadLine(std::string& line);
    // As ReadLine into a buffer of bufferSize (at least 2) bytes, always
    // terminated. 2 when the line did not fit: the next call goes on with it.
    int ReadLineBuffer(char* buffer, int bufferSize);
    // Copies `count` bytes at the cursor. 0 done, 1 fewer left, 2 no image.
    int ReadBytes(void* destination, size_t count);
    // Cursor back to the content start; returns it.
    const uint8_t* Rewind();
    // The content: after the "YPK1" mark of a scrambled file. The image is
    // followed by one zero byte, so text can be scanned as a C string.
    const uint8_t* GetMemory() const;
    uint32_t GetSize() const;
    // How far into the content the cursor is; 0 without an image.
    size_t GetReadPosition() const;

    // Turns the image into the "YPK1" form, covered by GetMemory/GetSize.
    // 0 done, 1 when it already is in that form or there is no image.
    int Scramble();

    // Writes into the user folder, replacing the whole content in one step.
    // 0 written, 1 cannot create (also for a missing folder or a refused
    // name), 2 write failed, 3 close failed; the old file stays as it was,
    // and a line on standard error names the folder and the reason.
    int Write(const std::string& name, const void* data, size_t size);
    int WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    // Creates the folders that `name` in the user folder lies in. 0 or 1.
    static int CreateParentFolders(const std::string& name);
    // Deletes a file of the user folder. 0 deleted, 1 failed, -1 empty name.
    int Delete(const std::string& name);
    // Renames a file of the user folder, replacing one under the new name.
    // 0 renamed, 1 failed, -1 empty name.
    static int Rename(const std::string& name, const std::string& newName);

    // Forgets the image. Always 0.
    int Close();

private:
    int LoadLooseFile(const std::string& path);
    int LoadFromArchives(const std::string& rootFolder, const std::vector<std::string>& steps);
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
