// mkdemo: writes the demo game's data tree from the sources in data/.
//   mkdemo --source DIR --out DIR [--packed DIR] [--preview DIR]
// --preview writes every picture of the tree as PNG over a checkerboard,
// decoded by the game's own image readers, for looking at them.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/file/image_loader.h"
#include "platform/image_decoder.h"
#include "platform/platform.h"
#include "tools/mkdemo/battle_demo_content.h"
#include "tools/mkdemo/database_content.h"
#include "tools/mkdemo/demo_tree.h"
#include "tools/mkdemo/map_content.h"
#include "tools/mkdemo/painter.h"
#include "tools/mkdemo/sheet_builder.h"
#include "tools/mkdemo/sounds.h"

namespace {

using namespace QLN;
using namespace QLN::DemoMaker;
namespace fs = std::filesystem;

// source and out are required; an empty packed or preview path means that output is skipped.
struct Options {
    fs::path source;
    fs::path out;
    fs::path packed;
    fs::path preview;
};

// Which folders the packed variant puts into archives: every layout, with
// and without LZSS, one folder two levels below its archive, and the
// configuration file scrambled.
const PackPlan DemoPackPlan = {
    {{"data1/gui", ArchiveLayout::PackDx, true},
     {"data1/title", ArchiveLayout::Pack, false},
     {"data1/se", ArchiveLayout::PackEx, true},
     {"data1/bgm", ArchiveLayout::PackEx, false},
     {"data1", ArchiveLayout::PackEx, true}},
    {"data1/config.xml"},
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    // Reads name and value pairs from argv[1] onwards; a name with no value after it stops the
    // loop, and the odd-argc check then fails. For "--source a --out b", argc is 5 and both pairs
    // are read; a repeated name keeps its last value.
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string name = argv[index];
        fs::path* target = name == "--source" ? &options.source : name == "--out" ? &options.out
            : name == "--packed" ? &options.packed : name == "--preview" ? &options.preview : nullptr;
        if (!target) return false;
        *target = argv[index + 1];
    }
    // An unknown name has already returned false at 363.
    return argc % 2 == 1 && !options.source.empty() && !options.out.empty();
}

std::string ReadSource(const fs::path& path)
{
    // Binary mode keeps any CR bytes, so the check below can reject CRLF files anywhere in the
    // text, not only at the end.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read " + path.string());
    if (text.str().find('\r') != std::string::npos) throw std::runtime_error(path.string() + " must end its lines with LF");
    return text.str();
}

// The hand-written game files: data/data1/... becomes data1/... in CP932.
void ConvertTextFiles(const fs::path& source, CDemoTree& tree)
{
    for (const auto& file : fs::recursive_directory_iterator(source / "data1"))
        if (file.is_regular_file()) tree.AddText(fs::relative(file.path(), source).generic_string(), ReadSource(file.path()));
}

void BuildSheets(const fs::path& folder, const CConfigTable& config, CDemoTree& tree)
{
    std::vector<fs::path> sheets;
    // Only .txt files directly in the folder are read, and sorting fixes the build order whatever
    // order the directory listing gives.
    for (const auto& file : fs::directory_iterator(folder))
        if (file.path().extension() == ".txt") sheets.push_back(file.path());
    std::sort(sheets.begin(), sheets.end());
    for (const fs::path& path : sheets) {
        Sheet sheet;
        std::string error;
        // A sheet that fails to parse stops the whole run, with the file name in the message.
        if (!ReadSheet(ReadSource(path), sheet, error)) throw std::runtime_error(path.filename().string() + " " + error);
        BuildSheet(sheet, config, tree);
    }
}

void BuildSoundFiles(const fs::path& path, const CConfigTable& config, CDemoTree& tree)
{
    std::vector<SoundRow> rows;
    std::string error;
    if (!ReadSoundRows(ReadSource(path), rows, error)) throw std::runtime_error("sounds.txt " + error);
    BuildSounds(rows, config, tree);
}

void WritePreviews(const CDemoTree& tree, const fs::path& folder)
{
    fs::create_directories(folder);
    for (const auto& [path, bytes] : tree.Files()) {
        CFastPlane picture;
        const bool yga = path.ends_with(".yga");
        // A .yga that does not load is skipped quietly, any other non-.bmp file is skipped, and a
        // .bmp that fails to decode throws.
        if (yga ? CImageLoader::LoadYga(path, bytes, picture) != YgaLoadResult::Loaded : !path.ends_with(".bmp"))
            continue;
        if (!yga && !DecodeImage(bytes.data(), bytes.size(), picture)) throw std::runtime_error("cannot decode " + path);
        // YGA pixels always carry their alpha.
        if (yga) picture.SetHasAlpha(true);
        CFastPlane shown(picture.GetWidth(), picture.GetHeight());
        CPainter painter(shown);
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x) painter.Put(x, y, (x / 8 + y / 8) % 2 ? Rgb(0x707070) : Rgb(0x909090));
        // The colour key, as the game's blits treat it.
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x) {
                const uint32_t pixel = picture.GetPixel(x, y);
                if (picture.HasAlpha()) painter.Blend(x, y, pixel);
                else if (!picture.GetColorKey() || (pixel & 0xFFFFFF) != *picture.GetColorKey()) painter.Put(x, y, pixel | 0xFF000000u);
            }
        std::string name = path;
        // For example data1/map/tiles.bmp is saved as data1_map_tiles.bmp.png.
        std::replace(name.begin(), name.end(), '/', '_');
        if (!SaveScreenshot(shown, (folder / (name + ".png")).string())) throw std::runtime_error("cannot write a preview");
    }
}

void Run(const Options& options)
{
    CDemoTree tree(options.out);
    ConvertTextFiles(options.source, tree);
    // The configuration is loaded only after the text files are added and the file accessor's base
    // folder points at the output folder; every later builder takes its paths from it.
    CFileAccessor::SetBaseFolder(options.out.string());
    CConfigTable config;
    LoadConfigFile(config, ConfigXmlFileName);
    BuildDatabaseContent(options.source, config, tree);
    BuildMapContent(options.source, config, tree);
    BuildPoseFiles(options.source, config, tree);
    BuildWeaponAnimations(options.source, config, tree);
    BuildSheets(options.source / "sheets", config, tree);
    BuildSoundFiles(options.source / "sounds.txt", config, tree);
    // Packing and previews come after every builder, so they see the whole tree.
    if (!options.packed.empty()) WritePackedTree(tree, options.packed, DemoPackPlan);
    if (!options.preview.empty()) WritePreviews(tree, options.preview);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // Exit codes: 2 for bad arguments, 1 for any std::exception thrown during the build, 0 for
    // success.
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: mkdemo --source DIR --out DIR [--packed DIR] [--preview DIR]\n", stderr);
        return 2;
    }
    try {
        Run(options);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "mkdemo: %s\n", fault.what());
        return 1;
    }
    return 0;
}
