// CListLoader: a list file names one resource per line (music, sound effects,
// the images of a sprite set); entries are numbered by their line among the
// accepted lines, or by a number on the line. Derived loaders load the
// resources on demand.
#pragma once

#include <map>
#include <string>

namespace QLN {

struct CListEntry {
    std::string fileName;   // the loader's folder, then the name from the line
};

class CListLoader {
public:
    virtual ~CListLoader() = default;

    // Reads the list. 0 read (or the loader is disabled), 1 the file cannot
    // be read, 2 a numbered line without a valid number (the entries before
    // it stay).
    virtual int SetListFile(const std::string& name, bool numbered = false) { return ReadListFile(name, numbered); }
    int ReadListFile(const std::string& name, bool numbered);

    void SetFolder(const std::string& folder) { folder_ = folder; }
    // A disabled loader reads nothing.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Null for a number the list does not hold.
    const CListEntry* GetEntry(int number) const;
    const std::map<int, CListEntry>& GetEntries() const { return entries_; }

protected:
    // Called for each stored entry; a repeated number has replaced the
    // earlier entry.
    virtual void OnEntryAdded(int number, CListEntry& entry) {}

private:
    std::map<int, CListEntry> entries_;
    std::string folder_;
    bool enabled_ = true;
};

} // namespace QLN
