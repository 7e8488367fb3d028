#include "framework/data_folder_check.h"

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "platform/file_system.h"

namespace QLN {
namespace {

// The system layout (the loading picture, the logo, the cursor) and the
// title's layout.
constexpr const char* StartUpKeys[] = {"GUI", "TITLE_GUI"};

std::string FolderFault(std::string folder)
{
    // Without its trailing '/', a file there is reported as a file.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    switch (FileSystem::GetKind(folder)) {
    case FileSystem::EntryKind::Folder: return {};
    case FileSystem::EntryKind::Missing: {
        const std::string reason = FileSystem::DescribeReachError(folder);
        return reason.empty() ? "the folder does not exist" : "the folder cannot be opened (" + reason + ")";
    }
    default: return "it is not a folder";
    }
}

std::string ConfigFileFault()
{
    const std::string name = ConfigXmlFileName;
    const std::string path = NormalizePath(name, FileRoot::Data);
    // Looked at before reading: opening a FIFO would wait for a writer.
    switch (FileSystem::GetKind(path)) {
    case FileSystem::EntryKind::Folder: return name + " is a folder";
    case FileSystem::EntryKind::Other: return name + " is not a regular file";
    default: break;
    }
    CFileAccessor file;
    const ReadResult result = file.Read(name);
    if (result == ReadResult::Loaded) return {};
    if (result != ReadResult::NotFound) return name + " cannot be read";
    const std::string reason = FileSystem::DescribeReachError(path);
    return reason.empty() ? name + " is missing" : name + " cannot be opened (" + reason + ")";
}

// A damaged or cut file still parses up to the damage.
std::string MissingKeysFault()
{
    CConfigTable table;
    LoadConfigFile(table, ConfigXmlFileName);
    std::string missing;
    for (const char* key : StartUpKeys) {
        if (!table.GetFileName(key).empty()) continue;
        if (!missing.empty()) missing += ", ";
        missing += key;
    }
    if (missing.empty()) return {};
    return std::string(ConfigXmlFileName) + " is damaged: it names no file for " + missing;
}

} // namespace

std::string FindDataFolderFault()
{
    // In order: each look relies on the ones before it.
    std::string fault = FolderFault(CFileAccessor::GetBaseFolder());
    if (fault.empty()) fault = ConfigFileFault();
    if (fault.empty()) fault = MissingKeysFault();
    return fault;
}

} // namespace QLN
