// Recipes: how each sheet row is painted. A recipe turns a row (its size and
// arguments) into the pictures of its sprites: one for a graphic, three for
// a button, twelve for a number face, the frames of an animation.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/plane.h"
#include "tools/mkdemo/painter.h"
#include "tools/mkdemo/sheet.h"

namespace QLN::DemoMaker {

using Recipe = std::function<std::vector<CFastPlane>(const SheetRow&)>;
using RecipeTable = std::map<std::string, Recipe>;

// The frames of a recipe that paints a single picture.
std::vector<CFastPlane> One(CFastPlane plane);
// The row's argument at `index`, or `fallback` when it has fewer.
std::string Arg(const SheetRow& row, size_t index, const std::string& fallback = "");
// A colour of the demo's palette by name, or "#rrggbb"; `fallback` (a
// palette name) for anything else.
Argb NamedColour(const std::string& name, const std::string& fallback = "white");
// A colour argument: a name of the demo's palette or "#rrggbb".
Argb ColourArg(const SheetRow& row, size_t index, const std::string& fallback);

// Windows, buttons, labels, icons and marks.
void AddWidgetRecipes(RecipeTable& table);
// The digit faces numbers are drawn with.
void AddDigitRecipes(RecipeTable& table);
// Character portraits for the faces.
void AddFaceRecipes(RecipeTable& table);
// Full-screen pictures, logos and title art.
void AddPictureRecipes(RecipeTable& table);
// Map tiles, map objects, backdrops and unit figures.
void AddMapRecipes(RecipeTable& table);
// The adventure scenes' backgrounds.
void AddAdventureRecipes(RecipeTable& table);
// The map's effects: rings, flash, explosion frames, cut-in panels.
void AddEffectRecipes(RecipeTable& table);
// The pieces of the scrolling battle backgrounds.
void AddBattleBackRecipes(RecipeTable& table);
// The battle demo's fighters in their poses.
void AddPoseRecipes(RecipeTable& table);
// The battle demo's slash arcs, streaks, bursts, orbs and bolts.
void AddStrikeEffectRecipes(RecipeTable& table);
// The battle demo's cut-in banners.
void AddCutInRecipes(RecipeTable& table);

// Paints a row; an empty result when the recipe is unknown or gave the
// wrong number of sprites for the row's kind.
std::vector<CFastPlane> PaintRow(const SheetRow& row, std::string& error);

} // namespace QLN::DemoMaker
