// The data tree being made: every file by its path below the data folder,
// written loose as it is added, and kept so the packed variant can be
// written from the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/file/archive.h"

namespace QLN::DemoMaker {

// Game text: UTF-8 with LF in, CP932 with CR LF out.
std::vector<uint8_t> GameText(const std::string& utf8);
// A path as list files write it ("data1\se\ok.wav") as a tree path.
std::string TreePath(const std::string& gamePath);

class CDemoTree {
public:
    // Empties the folder first, so no file of an earlier run stays.
    explicit CDemoTree(std::filesystem::path root);

    void Add(const std::string& path, std::vector<uint8_t> bytes);
    void AddText(const std::string& path, const std::string& utf8) { Add(path, GameText(utf8)); }
    const std::filesystem::path& Root() const { return root_; }
    const std::map<std::string, std::vector<uint8_t>>& Files() const { return files_; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::vector<uint8_t>> files_;
};

// How the packed variant stores a folder: its files go into "<folder>.dat"
// beside it (the deepest packed folder that holds a file takes it).
struct PackedFolder {
    std::string folder;
    ArchiveLayout layout;
    bool compress;
};

struct PackPlan {
    std::vector<PackedFolder> folders;
    std::vector<std::string> scrambled;   // stay loose, in the "YPK1" form
};

// Writes the files of `tree` into `root` as the plan says.
void WritePackedTree(const CDemoTree& tree, const std::filesystem::path& root, const PackPlan& plan);

} // namespace QLN::DemoMaker
