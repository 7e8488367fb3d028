// CFileAccessor: every file the game reads or writes goes through it. A read
// loads the whole file into memory, from a loose file or else from a ".dat"
// archive standing for one of its folders, and then serves lines or bytes.
// Also the stream it writes text through, the names and paths of the file
// layer, and the memory blocks it can read as files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/smart_pointer.h"

namespace QLN {

// Data (the base folder) is what the game ships and only reads; the user
// folder holds what it writes: config.ini and savedata/. Relative names are
// resolved inside their root and never leave it.
enum class FileRoot { Data, User };

enum class ReadResult {
    EmptyName = -1,
    Loaded = 0,
    NotFound = 1,
    SizeUnknown = 2,
    TooLarge = 3,
    ReadFailed = 4,
    CloseFailed = 5,
    // A name that starts with "!" names neither a block a CMemoryAlias holds
    // nor a file.
    UnknownAlias = 6,
};
// BufferTooSmall: the buffer holds no character besides the terminator;
// nothing is read.
enum class LineResult { Line = 0, End = 1, DidNotFit = 2, NoImage = 3, BufferTooSmall = 4 };
using WriteResult = FileSystem::WriteResult;

// The disk path of `name` inside `root`, folders matched ignoring case,
// whether a file is there or not; empty for a refused name (UNC, drive, or
// nothing but dots and separators). ".." never climbs above the root, and a
// leading separator is still relative to it.
std::string NormalizePath(const std::string& name, FileRoot root = FileRoot::Data);

// Makes a new empty file, private to this process, in the system's temporary
// folder, named "YNE" and a unique ending; false when it cannot be made.
bool MakeTempFileName(std::string& name);

// Folder prefixes that Read and Open try, in order, after the name itself.
// Nothing in the game adds one.
extern CSmartPointer<std::vector<std::string>> SearchPaths;

// Writes `bytes` as the whole file `name` of the user folder, creating the
// folders it lies in first; a folder that cannot be made is CannotCreate,
// said on standard error like any failed write.
WriteResult WriteUserFile(const std::string& name, const std::vector<uint8_t>& bytes);

// The operations of a file accessor, in the order that accessors of the file
// layer share.
class CFileAccessorBase {
public:
    virtual int Open(const std::string& name, const std::string& mode) = 0;
    virtual WriteResult Write(const std::string& name, const void* data, size_t size) = 0;
    virtual int Print(const std::string& text) = 0;
    virtual int Close() = 0;
    virtual std::FILE* GetFile() const = 0;
    virtual ReadResult Read(const std::string& name, FileRoot root = FileRoot::Data) = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetFileNamePart() const = 0;
    virtual std::string GetSuffix() const = 0;
    virtual const uint8_t* GetMemory() const = 0;
    virtual uint32_t GetSize() const = 0;
    virtual LineResult ReadLine(std::string& line) = 0;
    virtual LineResult ReadLineBuffer(char* buffer, int bufferSize) = 0;
    virtual int ReadQuotedText(std::string& text, int workSize = 256) = 0;
    virtual const uint8_t* Rewind() = 0;
    virtual int ReadBytes(void* destination, size_t count) = 0;
    virtual WriteResult SaveImage(const std::string& name) = 0;
    virtual int Scramble() = 0;
    virtual int Delete(const std::string& name) = 0;
    virtual int CreateTemporary(bool force) = 0;
    virtual ReadResult ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root = FileRoot::Data) = 0;
    virtual WriteResult WriteLines(const std::string& name, const std::vector<std::string>& lines) = 0;
    virtual WriteResult WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    virtual ~CFileAccessorBase() = default;
};

class CFileAccessor : public CFileAccessorBase {
public:
    CFileAccessor() = default;
    CFileAccessor(const CFileAccessor&) = delete;
    CFileAccessor& operator=(const CFileAccessor&) = delete;
    // Closes the stream and forgets the image, removing a temporary file.
    ~CFileAccessor() override;

    // Folders are UTF-8 paths; a '/' is appended when missing. The base
    // folder is the current folder until set; the user folder is the base
    // folder until set.
    static void SetBaseFolder(const std::string& folder);
    static std::string GetBaseFolder();
    static void SetUserFolder(const std::string& folder);
    static std::string GetUserFolder();
    // Makes the current folder the base folder.
    static void CaptureBaseFolder();
    // Registers CaptureBaseFolder with the start-up callbacks (CAppStartup);
    // a static initialiser calls it once.
    static bool RegisterBaseFolderCapture();

    // Opens a buffered stream on `name` with an fopen mode: a read mode ("r",
    // "rb") in the data folder, a write mode ('w', 'a' or '+') in the user
    // folder, where the file is replaced only when the stream is closed
    // whole. Closes what is open first; tries the SearchPaths prefixes after
    // the name. 0 opened (the name becomes the path opened), 1 failed.
    int Open(const std::string& name, const std::string& mode) override;
    // Writes the whole file `name` of the user folder in one step: a crash or
    // a failure leaves the old file as it was. CannotCreate also for a
    // missing folder or a refused name; a line on standard error names the
    // folder and the reason of any failure.
    WriteResult Write(const std::string& name, const void* data, size_t size) override;
    // 0 written to the open stream, 1 a write error, -1 no stream open.
    int Print(const std::string& text) override;
    // With a stream open: closes only the stream, 0 when its file was written
    // whole, -1 when not. Otherwise forgets the image and the name, removes a
    // temporary file, and answers 0.
    int Close() override;
    // The stream Open opened; null when none is open.
    std::FILE* GetFile() const override;

    // Loads the whole file; tries the SearchPaths prefixes after the name and
    // answers the last attempt's code. NotFound also for a refused name. A
    // name that is the alias of a CMemoryAlias loads its block uncopied.
    ReadResult Read(const std::string& name, FileRoot root = FileRoot::Data) override;

    // The name as Read was given it, the path Open or CreateTemporary made,
    // its part after the last separator, and that part's suffix as written.
    std::string GetName() const override;
    std::string GetFileNamePart() const override;
    std::string GetSuffix() const override;

    // The content: after the "YPK1" mark of a scrambled file. A file's image
    // is followed by one zero byte, so text can be scanned as a C string; an
    // aliased block is not.
    const uint8_t* GetMemory() const override;
    uint32_t GetSize() const override;

    // The next line, ended by CR LF or a bare LF (a lone CR stays in the line).
    LineResult ReadLine(std::string& line) override;
    // As ReadLine into a buffer of bufferSize bytes, always terminated.
    // DidNotFit: the next call goes on with the same line. A size below 2
    // is refused (BufferTooSmall) with the buffer and the cursor untouched.
    LineResult ReadLineBuffer(char* buffer, int bufferSize) override;
    // A text between double quotes that may span lines, joined with "\n" and
    // without its quotes; the opening quote is the first character of the
    // first line. Each line is read through a buffer of `workSize` bytes the
    // accessor makes. 0 with the text; 1, the text untouched, at the end of
    // the image, for a line that does not fit, or for the line "END" in quotes.
    int ReadQuotedText(std::string& text, int workSize = 256) override;
    // Puts the cursor back at the content start and answers it.
    const uint8_t* Rewind() override;
    // Copies `count` bytes at the cursor and moves past them. 0 done, 1 when
    // fewer than `count` bytes are left (nothing is copied), 2 no image.
    int ReadBytes(void* destination, size_t count) override;

    // Write (name, GetMemory(), GetSize()).
    WriteResult SaveImage(const std::string& name) override;
    // Makes the image its "YPK1" form, mark included, forgetting the name. 0
    // done, 1 when there is no image or it already is in that form.
    int Scramble() override;
    // Deletes a file of the user folder. 0 deleted, 1 failed (also for a
    // refused name), -1 an empty name.
    int Delete(const std::string& name) override;
    // Makes sure the content is a file on the disk, for what needs a path:
    // GetName then answers that path. Content from an archive, an alias, an
    // unscrambled file, the image Scramble made, or any content when `force`
    // is set, goes to a temporary file that Close removes; a loose file is
    // its own path. The image is closed. 0 done, 1 no image without
    // `force`, 2 when no temporary file can be made or written.
    int CreateTemporary(bool force) override;
    // Read, then the content into `bytes`; on failure `bytes` is untouched.
    ReadResult ReadAll(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root = FileRoot::Data) override;
    // Writes the strings one after another exactly as they are, nothing
    // between them, as the whole file `name` of the user folder, as Write
    // does. Written, CannotCreate, or WriteFailed for any later failure.
    WriteResult WriteLines(const std::string& name, const std::vector<std::string>& lines) override;
    WriteResult WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) override;

    // The loose file's bytes as the disk holds them: no archive is opened and
    // nothing is unscrambled (files the game wrote itself). On failure
    // `bytes` is untouched.
    ReadResult ReadLooseBytes(const std::string& name, std::vector<uint8_t>& bytes, FileRoot root);
    // How far into the content the cursor is; 0 without an image.
    size_t GetReadPosition() const;

    // Creates the folders that `name` in the user folder lies in; false when
    // they cannot be made.
    static bool CreateParentFolders(const std::string& name);
    // Renames a file of the user folder, replacing one under the new name.
    static bool Rename(const std::string& name, const std::string& newName);

private:
    // One name without the SearchPaths prefixes.
    ReadResult LoadFile(const std::string& name, FileRoot root);
    bool LoadAlias(const std::string& name);
    ReadResult LoadLooseFile(const std::string& path);
    ReadResult LoadFromArchives(const std::string& rootFolder, const std::vector<std::string>& steps);
    bool OpenStream(const std::string& name, const std::string& mode);
    // Owns a new image of `size` content bytes plus the zero byte; false when
    // it cannot be had.
    bool AllocateImage(uint32_t size);
    // Undoes a scramble and puts the cursor at the content.
    void FinishImage();
    // What Close does when no stream is open.
    void ReleaseImage();
    const uint8_t* End() const { return image_ + imageSize_; }

    FileSystem::CFileStream stream_;
    const uint8_t* image_ = nullptr;   // owned, or an aliased block
    uint32_t imageSize_ = 0;           // with the mark of a scrambled image
    const uint8_t* cursor_ = nullptr;
    std::string name_;
    bool scrambled_ = false;
    bool temporary_ = false;     // name_ is a temporary file that Close removes
    bool fromArchive_ = false;
    bool alias_ = false;
    FileRoot root_ = FileRoot::Data;   // where name_ was read
    std::unique_ptr<uint8_t[]> ownedImage_;
    // Keeps an aliased block alive while it is the image.
    std::shared_ptr<const std::vector<uint8_t>> aliasBlock_;
};

// A block of memory that Read serves as a file under the name GetName gives,
// "!address,size" in hexadecimal, without copying it. Only a block the
// program registered this way can be read by such a name, and only while its
// alias lives; any other name that starts with "!" is a file name. An
// accessor holding the block keeps it alive.
class CMemoryAlias {
public:
    explicit CMemoryAlias(std::shared_ptr<const std::vector<uint8_t>> block);
    CMemoryAlias(const CMemoryAlias&) = delete;
    CMemoryAlias& operator=(const CMemoryAlias&) = delete;
    ~CMemoryAlias();

    const std::string& GetName() const { return name_; }
    // The block of a living alias named `name`; null when there is none.
    static std::shared_ptr<const std::vector<uint8_t>> Find(std::string_view name);

private:
    std::shared_ptr<const std::vector<uint8_t>> block_;
    std::string name_;
};

} // namespace QLN
