/*
 * Walks a folder of the user folder one entry per FindNext call, keeping its place in entries_ and
 * nextEntry_ between calls. Each sub-folder is walked by a child CFileFinder held in child_, and
 * each opened ".dat" archive through archive_. FindNext drains the child, then the archive, before
 * taking its own next entry, which gives depth-first order. Every setter calls CloseSearch first,
 * so a change of setting restarts the listing from the folder's first entry.
 */
#include "framework/file/file_finder.h"

#include "framework/file/file_accessor.h"
#include "framework/file/file_path.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Archive entry names become paths that the save screen opens: one that
// climbs with "..", starts at a root or names a drive would lead outside.
bool IsSafeEntryName(std::string_view name)
{
    if (name.empty() || IsSeparator(name[0]) || name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= rather than <, so the segment after the last separator (empty for a trailing
    // one) is checked too; "a/../b" splits into "a", "..", "b" and the second refuses the name.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

// matches[p] tells whether the rest of the text from the current position
// matches the pattern from p; the table goes back from the texts' ends, so
// no pattern can make the match take more than text x pattern steps.
bool WildcardMatch(std::string_view text, std::string_view pattern)
{
    const size_t patternSize = pattern.size();
    std::vector<char> next(patternSize + 1, 0), current(patternSize + 1, 0);
    // Row t is built from row t+1 (in next) and from entries of row t at higher p, which the
    // descending p loop has already filled; after the swap next holds row t, so next[0] ends as
    // the result for the whole text and pattern.
    for (size_t t = text.size() + 1; t-- > 0;) {
        for (size_t p = patternSize + 1; p-- > 0;) {
            const bool textEnds = t == text.size(), patternEnds = p == patternSize;
            bool match;
            // A pattern '*' matches nothing (current[p+1], same text position) or eats one text
            // character and stays (next[p]); a '*' in the text does the same against the pattern.
            if (textEnds && patternEnds) match = true;
            else if (!patternEnds && pattern[p] == '*') match = current[p + 1] || (!textEnds && next[p]);
            else if (!textEnds && text[t] == '*') match = next[p] || (!patternEnds && current[p + 1]);
            else if (textEnds || patternEnds) match = false;
            else match = (pattern[p] == '?' || text[t] == '?' || LowerAscii(pattern[p]) == LowerAscii(text[t])) && next[p + 1];
            current[p] = match;
        }
        std::swap(next, current);
    }
    return next[0];
}

void CFileFinder::SetFolder(const std::string& folder)
{
    CloseSearch();
    folder_ = folder;
    diskFolder_.clear();
    if (!folder_.empty() && IsSeparator(folder_.back())) folder_.pop_back();
}

void CFileFinder::SetPattern(const std::string& pattern)
{
    CloseSearch();
    pattern_ = pattern;
}

void CFileFinder::SetRecurse(bool recurse)
{
    CloseSearch();
    recurse_ = recurse;
}

void CFileFinder::SetArchives(bool archives)
{
    CloseSearch();
    archives_ = archives;
}

void CFileFinder::SetListFolders(bool listFolders)
{
    CloseSearch();
    listFolders_ = listFolders;
}

void CFileFinder::CloseSearch()
{
    // diskFolder_ is kept, so a restarted listing reuses the resolved folder unless SetFolder
    // cleared it.
    child_.reset();
    archive_.reset();
    entries_.clear();
    nextEntry_ = 0;
    listing_ = false;
}

bool CFileFinder::FileExists(const std::string& path)
{
    std::string diskPath = NormalizePath(path, FileRoot::User);
    FileSystem::CReadOnlyFile file;
    return !diskPath.empty() && file.Open(diskPath);
}

void CFileFinder::StartListing()
{
    // listing_ is set before the early return, so a folder that SplitFileName refuses gives an
    // empty listing and FindNext reports 1; a child finder arrives with diskFolder_ already set
    // and skips the resolve.
    listing_ = true;
    if (diskFolder_.empty()) {
        std::optional<std::vector<std::string>> steps = SplitFileName(folder_);
        if (!steps) return;
        diskFolder_ = FileSystem::ResolveCaseInsensitive(CFileAccessor::GetUserFolder(), *steps);
    }
    entries_ = FileSystem::ListFolder(diskFolder_);
}

int CFileFinder::FindNext(std::string& path)
{
    for (;;) {
        if (child_) {
            if (child_->FindNext(path) == 0) {
                isFolder_ = child_->isFolder_;
                return 0;
            }
            child_.reset();
        }
        if (archive_) {
            isFolder_ = false;
            if (NextArchiveEntry(path)) return 0;
            archive_.reset();
        }
        if (!listing_) StartListing();
        if (nextEntry_ >= entries_.size()) {
            CloseSearch();
            return 1;
        }
        const FileSystem::FolderEntry& entry = entries_[nextEntry_++];
        const std::string name = ToCp932(entry.name);
        const bool isFolder = entry.kind == FileSystem::EntryKind::Folder;
        if (entry.kind == FileSystem::EntryKind::File || (isFolder && listFolders_)) {
            // A ".dat" file (any letter case) that opens as an archive is not reported itself; its
            // entries come from the archive branch on the next turns of the loop, and one that
            // fails to open is matched as an ordinary file.
            if (recurse_ && archives_ && WildcardMatch(name, "*.dat") && OpenArchive(entry.name, name)) continue;
            if (!WildcardMatch(name, pattern_)) continue;
            path = folder_ + "\\" + name;
            isFolder_ = isFolder;
            return 0;
        }
        // A linked folder may lead back up the tree: it is never entered.
        if (isFolder && !entry.isSymlink && recurse_) {
            // The child copies only pattern_ and archives_, so recurse_ and listFolders_ keep
            // their defaults in it. Entries that are neither file nor folder pass both branches
            // and are skipped.
            child_ = std::make_unique<CFileFinder>();
            child_->pattern_ = pattern_;
            child_->archives_ = archives_;
            child_->folder_ = folder_ + "\\" + name;
            child_->diskFolder_ = diskFolder_ + "/" + entry.name;
        }
    }
}

bool CFileFinder::OpenArchive(const std::string& diskName, const std::string& name)
{
    archive_ = std::make_unique<CArchive>();
    if (!archive_->Open(diskFolder_ + "/" + diskName)) {
        archive_.reset();
        return false;
    }
    nextArchiveEntry_ = 0;
    // name matched "*.dat", so it has at least four characters and the cut drops just the suffix:
    // folder "save" with "data.dat" gives the prefix "save\data\".
    archivePrefix_ = folder_ + "\\" + name.substr(0, name.size() - 4) + "\\";
    return true;
}

bool CFileFinder::NextArchiveEntry(std::string& path)
{
    ArchiveEntry entry;
    while (nextArchiveEntry_ < archive_->GetEntryCount()) {
        // The index advances before the checks, so an entry that cannot be read, has an unsafe
        // name or fails the pattern is passed over once and never retried.
        if (!archive_->GetEntry(nextArchiveEntry_++, entry) || !IsSafeEntryName(entry.name)) continue;
        if (!WildcardMatch(entry.name, pattern_)) continue;
        std::string candidate = archivePrefix_ + entry.name;
        // A loose file of the same path is listed by the folder itself.
        if (FileExists(candidate)) continue;
        path = std::move(candidate);
        return true;
    }
    return false;
}

} // namespace QLN
