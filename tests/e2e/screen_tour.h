// The screen tour: while the route bot plays, a PNG of every screen the
// route meets, once per screen name, for a person to look through. A screen
// is shot once it has stood for a while, or on its last frame when it is
// gone sooner (a menu the bot clicks through at once).
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/plane.h"

namespace QLN {

class CGameMain;

// A map screen's name: the side in turn and the battle's top mode.
std::string MapScreenName(int side, int mode);
// An intermission or save screen's name after its script's step `done`
// (1 on): the step's number and the letters and digits of its name.
std::string StepScreenName(const std::string& screen, size_t done, const std::string& stepName);

class CScreenTour {
public:
    // Pictures go to `folder` as "<route>-<sequence>-<screen>.png".
    CScreenTour(std::string folder, char route);

    // After frame `frame` has run and been drawn: `screen` is the name of
    // what it shows, "" for nothing worth a picture.
    void AfterFrame(int frame, const std::string& screen, CGameMain& game);
    // Whether frame `frame` must be drawn: while a screen not yet shot shows.
    bool MustDraw() const { return Unshot(current_); }
    // The pictures written, and the first write that failed ("" when none).
    int Written() const { return written_; }
    const std::string& Failure() const { return failure_; }

    // Frames a screen stands before its picture is taken.
    static constexpr int SettleFrames = 30;

private:
    bool Unshot(const std::string& screen) const { return !screen.empty() && shot_.count(screen) == 0; }
    void Write(const std::string& screen, const CFastPlane& picture);

    std::string folder_;
    char route_;
    std::set<std::string> shot_;
    std::string current_;
    int since_ = 0;
    std::optional<CFastPlane> last_;   // the current unshot screen's latest frame
    int written_ = 0;
    std::string failure_;
};

} // namespace QLN
