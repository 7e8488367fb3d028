// The button audit of the screen tour: for every button a screen lets the
// player click, where its picture is drawn against the rectangle it answers
// in. A player aims at the picture, so the picture must cover the middle of
// that rectangle and most of it, a click on the picture's middle must
// answer, the rectangle must cover most of the picture, and the picture must
// stand on the screen. Each screen is judged as it stands last, once its
// windows have settled.
#pragma once

#include <map>
#include <string>

#include "tests/support/drawn_box.h"

namespace QLN {

class CButton;
class CGameMain;
class CNode;

namespace Testing {

// What the button's normal picture covers on the screen: the pixels its
// sprite does not leave clear, at the composed position less the sprite's
// offset; a button without a sprite of its own is drawn alone to see what it
// draws. A menu entry's button takes in the entry's row picture.
Box PictureBox(CButton& button);
// Where it answers: its hit rectangle at its composed position.
Box HitBox(const CButton& button);

// Why a button drawn over `picture` and answering in `hit` misleads a
// player; "" when it does not.
std::string PlacementFault(const Box& picture, const Box& hit);

class CButtonAudit {
public:
    // Looks at every button the current scenes would update: the node path
    // from the root scene names each (a scene or mode type in brackets, then
    // child keys), and the first fault of each path is kept with the screen.
    void Look(const std::string& screen, CGameMain& game);
    // From the root scene, as Look reads the game's.
    void LookAt(const std::string& screen, const std::string& root, CNode& scene);

    // Path -> "screen: fault", the first screen that showed it.
    std::map<std::string, std::string> Faults() const;
    // One line a fault: "path screen: fault".
    std::string Report() const;

private:
    void Walk(CNode& node, const std::string& path, bool drawn);
    void Check(CButton& button, const std::string& path, bool drawn);
    // The current screen's faults join those of the screens before.
    static void Merge(std::map<std::string, std::string>& faults, const std::string& screen,
                      const std::map<std::string, std::string>& shown);

    std::map<std::string, std::string> faults_;
    std::string screen_;
    std::map<std::string, std::string> shown_;   // the current screen's, by path; "" fine
};

} // namespace Testing
} // namespace QLN
