// The battle demo's fighters: a pose file per character (POSE_<NAME>) and
// an animation file per weapon (WDEMO_<WEAPON>), each with its own sprite
// set, drawn from the face rows' colours. Also the text helpers both write
// their movie clips with.
#pragma once

#include <filesystem>
#include <string>

#include "framework/config_table.h"
#include "tools/mkdemo/demo_tree.h"
#include "tools/mkdemo/sheet.h"
#include "tools/mkdemo/source_rows.h"

namespace QLN::DemoMaker {

// A character as the demo draws it, from its face row.
struct Fighter {
    std::string key;   // PLAYER_VESTOR
    bool player = false;   // player characters and allies stand on the right, facing left
    Row look;          // HAIRSTYLE HAIR SKIN EYES CLOTHES ACCENT
};

// The fighters by key, from data/faces.txt.
std::vector<Fighter> ReadFighters(const std::filesystem::path& faces);
// A 96 x 128 picture of the fighter in a pose, standing on its foot point.
SheetRow FighterRow(const std::string& sprite, const std::string& pose, const Fighter& fighter,
                    const std::string& held, const std::string& image);

// Where and how a keyframe draws its symbol (percentages and degrees, as
// symbol files write them).
struct Place {
    int x = 0, y = 0;
    int alpha = 100, width = 100, height = 100, angle = 0;
};
std::string ShowTag(const std::string& symbol);
std::string KeyframeTag(const std::string& content, int frames, const Place* place = nullptr);
std::string TweenTag(const std::string& symbol, int frames, const Place& from, const Place& to, int edging = 0);
std::string GraphicTag(const std::string& name, const std::string& sprite, const char* type = nullptr);
// A layer of the given keyframes and tweens.
std::string LayerTag(const std::string& name, const std::vector<std::string>& frames);
std::string ClipTag(const std::string& name, const std::vector<std::string>& layers);
// The two-frame breathing stance of a player character, or its still one.
std::string StanceSymbol(const Fighter& fighter, const std::string& firstSprite, const std::string& secondSprite);

void BuildPoseFiles(const std::filesystem::path& source, const CConfigTable& config, CDemoTree& tree);
void BuildWeaponAnimations(const std::filesystem::path& source, const CConfigTable& config, CDemoTree& tree);

} // namespace QLN::DemoMaker
