// CFileFinder: lists the files of a folder tree of the user folder that match
// a wildcard pattern, listing the entries of ".dat" archives as if they were
// files in a folder named after the archive. Also FileExists and the
// wildcard match itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/file/archive.h"
#include "platform/file_system.h"

namespace QLN {

// Letters match without regard to case; '?' matches one character and '*'
// any run, on either side. Backslashes are ordinary characters.
bool WildcardMatch(std::string_view text, std::string_view pattern);

// Folders are listed in name order rather than the system's order, so that
// every file system and run gives one list; and inside the user folder, which
// holds the saves that are listed, so that no folder name leads elsewhere.
class CFileFinder {
public:
    // One trailing separator is dropped.
    void SetFolder(const std::string& folder);
    void SetPattern(const std::string& pattern);
    // Descend into sub-folders and archives (the default).
    void SetRecurse(bool recurse);
    // List the entries of ".dat" archives, as if they were files of a folder
    // named after the archive, when recursing (the default); without it an
    // archive is an ordinary file.
    void SetArchives(bool archives);
    // Report folders that match the pattern as results instead of
    // descending into them (off by default).
    void SetListFolders(bool listFolders);

    // 0 with the next path (folder, a backslash, the name), 1 when the
    // listing is complete. Each folder lists in name order, sub-folders where
    // they come (depth first), an archive's entries in table order.
    int FindNext(std::string& path);
    // True when the last result is a folder.
    bool IsFolder() const { return isFolder_; }
    void CloseSearch();

    // True when the name, resolved in the user folder, is a loose file that
    // can be read.
    static bool FileExists(const std::string& path);

private:
    // Reads the folder's listing on the first call.
    void StartListing();
    // Opens a listed ".dat" file as an archive; false when it is none.
    bool OpenArchive(const std::string& diskName, const std::string& name);
    // The next entry of the open archive that matches; false when none is left.
    bool NextArchiveEntry(std::string& path);

    std::string pattern_ = "*.*";
    std::string folder_;
    std::string diskFolder_;   // folder_ on the disk, resolved when the listing first starts
    bool recurse_ = true;
    bool archives_ = true;
    bool listFolders_ = false;
    bool isFolder_ = false;
    bool listing_ = false;
    std::vector<FileSystem::FolderEntry> entries_;
    size_t nextEntry_ = 0;
    std::unique_ptr<CFileFinder> child_;
    std::unique_ptr<CArchive> archive_;
    size_t nextArchiveEntry_ = 0;
    std::string archivePrefix_;
};

} // namespace QLN
