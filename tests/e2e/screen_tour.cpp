/*
 * Names the screens the route bot meets and takes one PNG per name. MapScreenName and
 * StepScreenName build the names the bot passes in; CScreenTour::AfterFrame gets one name per
 * frame and tracks when it first appeared. A name that stands for SettleFrames frames is written
 * from the drawn plane, and until then a copy of each frame is kept, so a screen gone sooner is
 * written from its last frame. Write marks the name shot before saving, so each name is attempted
 * once, and only the first failed save is kept.
 */
#include "tests/e2e/screen_tour.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "framework/game_main.h"
#include "platform/platform.h"
#include "tactics/modes/mode_id.h"

namespace QLN {
namespace {

// The modes a player sees as a screen of their own; the rest go by number.
const std::map<int, const char*>& ModeNames()
{
    using namespace SLG;
    // Built once, on the first call; a mode missing here is named by its number in MapScreenName.
    static const std::map<int, const char*> names = {
        {ModePlayerPhase, "idle"},          {ModeAiPhase, "ai"},
        {ModeUnitMenu, "unit-menu"},        {ModeMoveRange, "move-range"},
        {ModeWeaponSelect, "weapon-list"},  {ModeTargetSelect, "target"},
        {ModeBattleForecast, "forecast"},   {ModeExperience, "experience"},
        {ModeSpiritList, "spirit-list"},    {ModeSpiritTarget, "spirit-target"},
        {ModeItemList, "item-list"},        {ModeAbilityList, "ability-list"},
        {ModeSystemMenu, "system-menu"},    {ModeObjective, "objective"},
        {ModeConditionNotice, "notice"},    {ModeDeployedList, "deployed-list"},
        {ModeSystemSettings, "settings"},   {ModeSaveConfirm, "suspend-question"},
        {ModeTitleConfirm, "title-question"}, {ModeUnitInfo, "unit-info"},
        {ModeWaitInput, "wait-input"},      {ModeCutIn, "cut-in"},
        {ModePenalty, "penalty"},           {ModeStageStart, "stage-start"},
        {ModeStageEnd, "stage-end"},        {ModePhaseChange, "phase-banner"},
        {ModeEffectPlayer, "effect"},       {ModeSupply, "supply"},
        {ModeHeal, "heal"},                 {ModePhase, "phase"},
        {ModeAiMove, "ai-move"},            {ModeAiAttack, "ai-attack"},
        {ModeMoveDestination, "move-destination"}, {ModeWalk, "walk"},
        {ModeBattleAnimation, "battle"},    {ModeSuspend, "suspend"},
        {ModeArrival, "arrival"},           {ModeExit, "exit"},
        {ModeWaitFade, "wait-fade"},        {ModeWaitSound, "wait-sound"},
        {ModePointerGlide, "pointer-glide"},
    };
    return names;
}

} // namespace

std::string MapScreenName(int side, int mode)
{
    static const char* const sides[] = {"player", "enemy", "neutral"};
    // A side outside 0 to 2 is named by its number, e.g. side 5 gives "side5".
    const std::string sideName = side >= 0 && side < 3 ? sides[side] : "side" + std::to_string(side);
    const auto named = ModeNames().find(mode);
    std::string modeName = named != ModeNames().end() ? named->second : "mode" + std::to_string(mode);
    // Modes from ModeFirstFunction up are named this way even when the table lists them.
    if (mode >= SLG::ModeFirstFunction) modeName = "stage-function-" + std::to_string(mode);
    return "map-" + sideName + "-" + modeName;
}

std::string StepScreenName(const std::string& screen, size_t done, const std::string& stepName)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", done);
    std::string words;
    bool gap = true;   // a run of anything else is one dash
    for (const char c : stepName) {
        // Bytes with the high bit set are never letters here, so non-ASCII text in a step name
        // only separates words.
        const bool plain = (c & 0x80) == 0 && std::isalnum(static_cast<unsigned char>(c));
        if (plain) words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!gap) words += '-';
        // Since gap starts true, leading separators add no dash; e.g. "Buy  Sword!" gives "buy",
        // one dash for the two spaces, "sword", then a dash that the next line drops, so screen
        // "save" at step 2 is "save-02-buy-sword".
        gap = !plain;
    }
    if (!words.empty() && words.back() == '-') words.pop_back();
    std::string name = screen + "-" + number;
    // A step name with no plain letters or digits leaves just the screen and its number.
    if (!words.empty()) name += "-" + words;
    return name;
}

CScreenTour::CScreenTour(std::string folder, char route) : folder_(std::move(folder)), route_(route) {}

void CScreenTour::AfterFrame(int frame, const std::string& screen, CGameMain& game)
{
    if (screen != current_) {
        // A screen gone before it settled is shot on its last frame.
        if (Unshot(current_) && last_) Write(current_, *last_);
        current_ = screen;
        since_ = frame;
        last_.reset();
    }
    // Empty names and names already shot cost no copy and no write.
    if (!Unshot(current_)) return;
    const CFastPlane* drawn = game.GetScreen().GetSecondary();
    if (drawn == nullptr) return;
    // E.g. a screen first seen at frame 100 is written at frame 130, with SettleFrames 30.
    if (frame - since_ >= SettleFrames) {
        Write(current_, *drawn);
        last_.reset();
    } else {
        // A full copy each frame until the screen settles; this is what is written if the screen
        // goes first.
        last_ = *drawn;
    }
}

void CScreenTour::Write(const std::string& screen, const CFastPlane& picture)
{
    // Marked before saving, so a name whose save fails is not tried again and MustDraw stops
    // asking for its frames.
    shot_.insert(screen);
    char sequence[8];
    // The sequence counts only pictures written, so after a failed save the next picture takes the
    // same number.
    std::snprintf(sequence, sizeof sequence, "%03d", written_ + 1);
    // E.g. route 'T', third picture, screen "map-player-idle":
    // "<folder>/T-003-map-player-idle.png".
    const std::string path = folder_ + "/" + route_ + "-" + sequence + "-" + screen + ".png";
    if (SaveScreenshot(picture, path))
        ++written_;
    else if (failure_.empty())
        failure_ = "cannot write " + path;
}

} // namespace QLN
