/*
 * Builds the demo's data tree and its packed variant. Constructing a CDemoTree wipes its root
 * folder. Each Add then writes the file loose at once and keeps its bytes under a forward-slash
 * path, refusing the same path twice. WritePackedTree later replays those kept bytes into a second
 * root. Files on the scrambled list stay loose in scrambled form. Files inside a packed folder go
 * into one "<folder>.dat" per deepest such folder, and the rest are copied loose. GameText turns
 * UTF-8 text into CP932 with CR LF.
 */
#include "tools/mkdemo/demo_tree.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/text_codec.h"
#include "tools/pack/pack.h"

namespace QLN::DemoMaker {
namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after the write, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void ResetFolder(const std::filesystem::path& root)
{
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
}

// The packed folder that takes a file: the deepest one that holds it.
const PackedFolder* FolderOf(const std::string& path, const PackPlan& plan)
{
    const PackedFolder* best = nullptr;
    for (const PackedFolder& folder : plan.folders)
        if (path.starts_with(folder.folder + "/") && (!best || folder.folder.size() > best->folder.size())) best = &folder;
    return best;
}

std::string EntryName(const std::string& path, const std::string& folder)
{
    // Drops the folder and its slash, then uses backslashes. For example, "data1/se/ok.wav" in
    // "data1" becomes "se\ok.wav".
    std::string name = path.substr(folder.size() + 1);
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

} // namespace

std::vector<uint8_t> GameText(const std::string& utf8)
{
    std::string crlf;
    for (char character : ToCp932(utf8)) {
        if (character == '\n') crlf += '\r';
        crlf += character;
    }
    // A '?' in the output with none in the input is taken as a character the codec could not map.
    // Text that already holds a '?' skips this check.
    if (crlf.find('?') != std::string::npos && utf8.find('?') == std::string::npos)
        throw std::runtime_error("text with a character that CP932 lacks: " + utf8.substr(0, 60));
    return {crlf.begin(), crlf.end()};
}

std::string TreePath(const std::string& gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

CDemoTree::CDemoTree(std::filesystem::path root) : root_(std::move(root)) { ResetFolder(root_); }

void CDemoTree::Add(const std::string& path, std::vector<uint8_t> bytes)
{
    const std::string treePath = TreePath(path);
    if (files_.count(treePath) != 0) throw std::runtime_error("file made twice: " + treePath);
    WriteFile(root_ / treePath, bytes);
    files_[treePath] = std::move(bytes);
}

void WritePackedTree(const CDemoTree& tree, const std::filesystem::path& root, const PackPlan& plan)
{
    ResetFolder(root);
    std::map<const PackedFolder*, std::vector<Pack::PackEntry>> archives;
    for (const auto& [path, bytes] : tree.Files()) {
        // The scrambled list is matched by exact tree path, and a scrambled file is never packed,
        // even inside a packed folder.
        const bool scrambled = std::count(plan.scrambled.begin(), plan.scrambled.end(), path) != 0;
        const PackedFolder* folder = scrambled ? nullptr : FolderOf(path, plan);
        if (folder) archives[folder].push_back({EntryName(path, folder->folder), bytes, folder->compress});
        else WriteFile(root / path, scrambled ? Pack::ScrambleFile(bytes) : bytes);
    }
    for (const auto& [folder, entries] : archives)
        WriteFile(root / (folder->folder + ".dat"), Pack::PackArchive(folder->layout, entries));
}

} // namespace QLN::DemoMaker
