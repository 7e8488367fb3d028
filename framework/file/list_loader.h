// CListLoader: a list file names one resource per line (music, sound effects,
// the images of a sprite set); entries are numbered by their line among the
// accepted lines, or by a number on the line. Derived loaders load the
// resources on demand.
#pragma once

#include <climits>
#include <map>
#include <string>

namespace QLN {

// How a list read went: Read also for a disabled loader; BadNumber for a
// numbered line without a valid number, the entries before it kept.
enum class ListResult { Read = 0, CannotRead = 1, BadNumber = 2 };

// How many of a list's resources its loader keeps loaded at once: to load
// one more, the loader first lets go of the one loaded longest ago that is
// not in use, and loads that again when it is next asked for.
class CLoadCounter {
public:
    explicit CLoadCounter(int limit) : limit_(limit < 1 ? 1 : limit) {}
    int GetLimit() const { return limit_; }

private:
    int limit_;
};

struct CListEntry {
    std::string fileName;   // the loader's folder, then the name from the line
};

class CListLoader {
public:
    virtual ~CListLoader() = default;

    virtual ListResult SetListFile(const std::string& name, bool numbered = false) { return ReadListFile(name, numbered); }
    ListResult ReadListFile(const std::string& name, bool numbered);

    void SetFolder(const std::string& folder) { folder_ = folder; }
    // A disabled loader reads nothing.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Without one a loader keeps every resource it has loaded.
    void SetLoadCounter(const CLoadCounter& counter) { loadCounter_ = counter; }
    const CLoadCounter& GetLoadCounter() const { return loadCounter_; }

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
    CLoadCounter loadCounter_{INT_MAX};
};

} // namespace QLN
