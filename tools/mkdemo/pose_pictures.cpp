// The battle-demo fighters: side views of 96 x 128 standing on their foot
// point (48, 128), drawn from the same colour rows as the faces and the map
// figures so that portrait, figure and fighter read as one person. A pose
// is a skeleton of joints; limbs are outlined capsules, the body softly
// shaded, with a short shadow underneath.
//   pose KIND FACING HAIRSTYLE HAIR SKIN EYES CLOTHES ACCENT [HELD]
// KIND: stance0 stance1 damage avoid defence death dash strike cast.
// FACING: left or right. HELD: sword axe lance gun bow staff claws (or none).
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

// Joint coordinates are relative to the foot point, with y pointing up; At turns them into picture
// coordinates.
struct Joint {
    double x, y;   // forward of the foot point, and up from the ground
};

// The table in Skeletons fills these fields in declaration order (hip, chest, head, front leg,
// back leg, front arm, back arm, then the angle). Reordering the fields would silently move every
// joint.
struct Skeleton {
    Joint hip, chest, head;
    Joint frontKnee, frontAnkle, backKnee, backAnkle;
    Joint frontElbow, frontHand, backElbow, backHand;
    double heldAngle = 60;   // degrees above "forward" of what the front hand holds
};

// The poses, facing right. The breathing frame lowers the upper body a
// little; the fallen pose lies on its back along the ground.
const std::map<std::string, Skeleton>& Skeletons()
{
    // The table is built once, on the first call. Compared with stance0, stance1 lowers the chest,
    // head and arms by 1.5 to 2 pixels and the held angle by 2°. The death pose keeps every joint
    // within 24 of the ground.
    static const std::map<std::string, Skeleton> skeletons = {
        {"stance0", {{0, 52}, {4, 86}, {6, 101}, {11, 30}, {15, 4}, {-8, 28}, {-15, 4}, {14, 70}, {24, 76}, {-4, 68}, {6, 62}, 60}},
        {"stance1", {{0, 52}, {4, 84.5}, {6, 99}, {11, 30}, {15, 4}, {-8, 28}, {-15, 4}, {14, 68.5}, {24, 74.5}, {-4, 66.5}, {6, 60.5}, 58}},
        {"damage", {{-6, 50}, {-14, 82}, {-19, 95}, {4, 28}, {10, 4}, {-12, 27}, {-18, 4}, {-6, 92}, {2, 104}, {-24, 74}, {-34, 82}, 100}},
        {"avoid", {{-12, 44}, {-20, 75}, {-23, 90}, {4, 26}, {10, 4}, {-24, 22}, {-36, 4}, {-10, 62}, {0, 58}, {-30, 64}, {-36, 54}, 40}},
        {"defence", {{-2, 48}, {2, 80}, {3, 94}, {10, 26}, {16, 4}, {-10, 24}, {-16, 4}, {14, 72}, {16, 88}, {10, 66}, {18, 80}, 90}},
        {"death", {{18, 10}, {-14, 12}, {-28, 13}, {30, 24}, {42, 5}, {32, 16}, {44, 4}, {-6, 4}, {6, 3}, {-20, 4}, {-10, 2}, 0}},
        {"dash", {{4, 50}, {12, 82}, {16, 96}, {20, 30}, {14, 6}, {-10, 34}, {-22, 16}, {4, 76}, {-6, 88}, {18, 72}, {26, 66}, 150}},
        {"strike", {{8, 46}, {18, 76}, {22, 90}, {26, 26}, {34, 4}, {-12, 24}, {-24, 4}, {32, 78}, {44, 80}, {6, 70}, {-4, 62}, -15}},
        {"cast", {{0, 52}, {3, 86}, {5, 100}, {11, 30}, {15, 4}, {-8, 28}, {-15, 4}, {18, 84}, {32, 88}, {14, 78}, {28, 82}, 5}},
    };
    return skeletons;
}

struct FighterLook {
    std::string style;
    Argb hair, skin, eyes, clothes, accent;
    std::string held;
};

// These match the 96 × 128 rows' offset; e.g. the stance hip (0, 52) lands at (48, 76) on the
// picture.
constexpr double FootX = 48;
constexpr double FootY = 128;

// A fighter's point on the picture (facing right; mirrored afterwards).
std::pair<double, double> At(const Joint& joint) { return {FootX + joint.x, FootY - joint.y}; }

void Capsule(CPainter& painter, const Joint& from, const Joint& to, double width, Argb colour)
{
    const auto [x0, y0] = At(from);
    const auto [x1, y1] = At(to);
    // The length is clamped so that coincident joints don't divide by zero; the quad then
    // collapses, and the two end discs alone draw a round dot.
    const double length = std::max(0.001, std::hypot(x1 - x0, y1 - y0));
    // (nx, ny) is the segment's perpendicular scaled to half the width, giving the quad's two long
    // sides; the end discs round off its ends.
    const double nx = -(y1 - y0) / length * width / 2;
    const double ny = (x1 - x0) / length * width / 2;
    painter.Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
    painter.Disc(x0, y0, width / 2, colour);
    painter.Disc(x1, y1, width / 2, colour);
}

// An outlined limb in two segments, the far side darker.
void Limb(CPainter& painter, const Joint& root, const Joint& middle, const Joint& end, double width, Argb colour, Argb tip)
{
    // The outline capsules go first and the fills over them, leaving a rim of 1.25 pixels on each
    // side of both segments: the upper outline grows by 2.5, and the lower grows by 1.5 over a
    // fill that is 1 narrower.
    const Argb line = Shade(colour, -95);
    Capsule(painter, root, middle, width + 2.5, line);
    Capsule(painter, middle, end, width + 1.5, line);
    Capsule(painter, root, middle, width, colour);
    Capsule(painter, middle, end, width - 1, colour);
    // Soft light from the front and above.
    const auto lit = [](const Joint& joint) { return Joint{joint.x + 1.2, joint.y + 1.2}; };
    // The highlight keeps the lightened colour but takes alpha 110, and it runs a third of the
    // limb's width.
    const Argb light = Rgb(Shade(colour, 50) & 0xFFFFFF, 110);
    Capsule(painter, lit(root), lit(middle), width * 0.35, light);
    Capsule(painter, lit(middle), lit(end), width * 0.3, light);
    // The hand or foot is a disc 1 pixel wider in a darker shade, then the tip colour, both over
    // the end of the limb.
    const auto [x, y] = At(end);
    painter.Disc(x, y, width / 2 + 1.2, Shade(tip, -90));
    painter.Disc(x, y, width / 2 + 0.2, tip);
}

void Ellipse(CPainter& painter, double cx, double cy, double rx, double ry, Argb colour)
{
    // The colour's own alpha is the peak. Pixels are tested at their centres, and the scan runs
    // one past each far edge of the box.
    const uint32_t alpha = colour >> 24;
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double distance = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
            if (distance >= 1) continue;
            // The ellipse is at full strength inside two thirds of its radius and fades to zero at
            // the edge: distance 0.9 gives 0.3 of the alpha.
            const double soft = std::min(1.0, (1 - distance) * 3);
            painter.Blend(x, y, Rgb(colour & 0xFFFFFF, static_cast<uint32_t>(alpha * soft)));
        }
}

void Torso(CPainter& painter, const Skeleton& pose, const FighterLook& look, double scale)
{
    const std::pair<double, double> hipPoint = At(pose.hip), chestPoint = At(pose.chest);
    const double hx = hipPoint.first, hy = hipPoint.second;
    const double cx = chestPoint.first, cy = chestPoint.second;
    const double length = std::max(0.001, std::hypot(cx - hx, cy - hy));
    // Across the body, towards its front.
    const double ax = -(cy - hy) / length;
    const double ay = (cx - hx) / length;
    // These are the half-widths at the hip and chest, scaled by 1.5 for the stone style.
    const double hip = 8.5 * scale, chest = 11 * scale;
    // quad spans `back` half-widths behind the spine line and `front` half-widths in front of it,
    // each grown by `grow` pixels.
    const auto quad = [&](double back, double front, double grow) {
        return std::vector<std::pair<double, double>>{{hx - ax * (hip + grow) * back, hy - ay * (hip + grow) * back},
                                                      {cx - ax * (chest + grow) * back, cy - ay * (chest + grow) * back},
                                                      {cx + ax * (chest + grow) * front, cy + ay * (chest + grow) * front},
                                                      {hx + ax * (hip + grow) * front, hy + ay * (hip + grow) * front}};
    };
    // There are four layers: a dark outline grown by 1.5, a shaded body, the clothes colour from
    // just in front of the spine (back −0.1) forward, and a light band from 0.55 to 0.85 in front.
    // This keeps the back of the body darker.
    painter.Polygon(quad(1, 1, 1.5), Shade(look.clothes, -95));
    painter.Polygon(quad(1, 1, 0), Shade(look.clothes, -25));
    painter.Polygon(quad(-0.1, 1, -1), look.clothes);
    painter.Polygon(quad(-0.55, 0.85, -2.5), Shade(look.clothes, 30));
    // The accent: a sash across the chest and a belt.
    painter.Polygon({{cx - ax * chest * 0.9, cy - ay * chest * 0.9}, {cx + ax * chest * 0.9 + (hx - cx) * 0.15, cy + ay * chest * 0.9 + (hy - cy) * 0.15},
                     {cx + ax * chest * 0.9 + (hx - cx) * 0.28, cy + ay * chest * 0.9 + (hy - cy) * 0.28},
                     {cx - ax * chest * 0.9 + (hx - cx) * 0.13, cy - ay * chest * 0.9 + (hy - cy) * 0.13}},
                    look.accent);
    // The belt sits a tenth of the way from hip to chest, reaches 1.1 hip half-widths to each side
    // and is 8% of the body's length tall.
    const double bx = hx + (cx - hx) * 0.1, by = hy + (cy - hy) * 0.1;
    painter.Polygon({{bx - ax * hip * 1.1, by - ay * hip * 1.1}, {bx + ax * hip * 1.1, by + ay * hip * 1.1},
                     {bx + ax * hip * 1.1 + (cx - hx) * 0.08, by + ay * hip * 1.1 + (cy - hy) * 0.08},
                     {bx - ax * hip * 1.1 + (cx - hx) * 0.08, by - ay * hip * 1.1 + (cy - hy) * 0.08}},
                    Shade(look.clothes, -80));
}

// Hair behind and over the head, leaving the face (its front) free.
void Hair(CPainter& painter, double x, double y, const FighterLook& look)
{
    // The fighter faces right, so negative x is the back of the head. Styles not named here draw
    // no hair: stone returns before this is called, and hood and helm get their covering in Head.
    const Argb hair = look.hair;
    if (look.style == "long") painter.Polygon({{x - 11, y - 4}, {x - 1, y - 6}, {x - 3, y + 24}, {x - 14, y + 21}}, Shade(hair, -15));
    if (look.style == "tied") {
        painter.Disc(x - 13, y - 1, 5.5, Shade(hair, -20));
        painter.Disc(x - 17, y + 7, 4, Shade(hair, -30));
    }
    if (look.style == "spiky")
        painter.Polygon({{x - 6, y - 9}, {x - 20, y - 14}, {x - 11, y - 4}, {x - 20, y + 1}, {x - 8, y + 3}}, hair);
    // The dome over the skull is a dark rim, then the hair colour. It is drawn after any tail or
    // spikes so that it covers their roots.
    if (look.style == "short" || look.style == "long" || look.style == "tied" || look.style == "spiky") {
        painter.Disc(x - 3, y - 3, 10.5, Shade(hair, -70));
        painter.Disc(x - 3, y - 3, 9.5, hair);
    }
    if (look.style == "cap") {
        painter.Disc(x - 2, y - 4, 10, Shade(hair, -60));
        painter.Disc(x - 2, y - 4, 9, hair);
    }
}

// The face on the front of the head, then the fringe, cap or helmet over it.
void Face(CPainter& painter, double x, double y, const FighterLook& look)
{
    // The skin disc sits 3 forward of and 2 below the head centre, with a lighter cheek inside it.
    painter.Disc(x + 3, y + 2, 8, look.skin);
    painter.Disc(x + 4, y + 4, 4, Shade(look.skin, 14));
    const Argb hair = look.hair;
    if (look.style == "short" || look.style == "long" || look.style == "tied")
        painter.Polygon({{x - 4, y - 11}, {x + 6, y - 10}, {x + 11, y - 4}, {x + 6, y - 6}, {x + 3, y - 3}, {x - 2, y - 5}}, hair);
    if (look.style == "spiky")
        painter.Polygon({{x - 4, y - 11}, {x + 4, y - 16}, {x + 5, y - 10}, {x + 13, y - 7}, {x + 5, y - 5}, {x - 2, y - 5}}, hair);
    if (look.style == "cap") painter.Polygon({{x - 6, y - 8}, {x + 15, y - 7}, {x + 13, y - 4}, {x - 6, y - 5}}, Shade(hair, -40));
    // The eye, looking ahead, and the ear.
    painter.FillRect(static_cast<int>(x) + 6, static_cast<int>(y) - 1, 2, 4, Rgb(0x201818));
    // One pixel of eye colour sits in the left column of the dark eye, one row down.
    painter.FillRect(static_cast<int>(x) + 6, static_cast<int>(y), 1, 1, look.eyes);
    painter.Disc(x - 2, y + 2, 2.5, Shade(look.skin, -20));
}

void Head(CPainter& painter, const Skeleton& pose, const FighterLook& look)
{
    // stone draws a rounded block with a glowing eye and returns before hair and face are drawn.
    const auto [x, y] = At(pose.head);
    if (look.style == "stone") {
        painter.RoundedPanel(static_cast<int>(x) - 13, static_cast<int>(y) - 12, 26, 24, 5, Shade(look.skin, -80),
                             Shade(look.skin, 40), Shade(look.skin, 15), Shade(look.skin, -30));
        painter.Disc(x + 7, y - 1, 3.5, Rgb(0x000000, 160));
        painter.Disc(x + 7, y - 1, 2.3, look.eyes);
        painter.Disc(x + 7, y - 1, 6, Rgb(look.eyes & 0xFFFFFF, 70));
        return;
    }
    // The hood's back is drawn before the head and its brim after the face, so the hood wraps
    // round both.
    if (look.style == "hood") painter.Disc(x - 2, y - 1, 14, Shade(look.clothes, -40));
    painter.Disc(x, y, 11.5, Shade(look.skin, -90));
    painter.Disc(x, y, 10.5, Shade(look.skin, -12));
    Hair(painter, x, y, look);
    Face(painter, x, y, look);
    if (look.style == "hood") painter.Polygon({{x - 14, y - 6}, {x - 4, y - 14}, {x + 8, y - 12}, {x + 2, y - 6}}, Shade(look.clothes, -15));
    // The helm goes over everything: a dome, a shine, a dark visor slit across the eye line and a
    // crest in the accent colour.
    if (look.style == "helm") {
        painter.Disc(x - 1, y - 3, 12.5, Shade(look.hair, -70));
        painter.Disc(x - 1, y - 3, 11.5, look.hair);
        painter.Disc(x - 4, y - 8, 4, Shade(look.hair, 60));
        painter.FillRect(static_cast<int>(x) + 2, static_cast<int>(y) - 2, 10, 3, Rgb(0x181820));
        painter.Polygon({{x - 4, y - 14}, {x + 2, y - 22}, {x + 4, y - 13}}, look.accent);
    }
}

void Held(CPainter& painter, const Skeleton& pose, const FighterLook& look)
{
    // Nothing is drawn for an empty item or "none", nor for any name that the branches below don't
    // match.
    if (look.held.empty() || look.held == "none") return;
    const double angle = pose.heldAngle * std::numbers::pi / 180;
    const Joint hand = pose.frontHand;
    // along(d, a) is d pixels out along the held angle and a pixels across it, in joint space; at
    // the defence pose's 90°, along(40) is 40 straight up from the hand.
    const auto along = [&](double distance, double across = 0) {
        return Joint{hand.x + distance * std::cos(angle) - across * std::sin(angle),
                     hand.y + distance * std::sin(angle) + across * std::cos(angle)};
    };
    const Argb steel = Rgb(0xE4ECF4), wood = Rgb(0x7A5230), dark = Rgb(0x202028);
    const auto polygon = [&](std::initializer_list<Joint> joints, Argb colour) {
        std::vector<std::pair<double, double>> points;
        for (const Joint& joint : joints) points.push_back(At(joint));
        painter.Polygon(points, colour);
    };
    if (look.held == "sword") {
        Capsule(painter, along(-4), along(40), 5.5, dark);
        Capsule(painter, along(6), along(40), 4, steel);
        Capsule(painter, along(4, -5), along(4, 5), 3.5, look.accent);
    } else if (look.held == "axe") {
        Capsule(painter, along(-8), along(32), 4, wood);
        polygon({along(22), along(18, -13), along(34, -13), along(30)}, steel);
    } else if (look.held == "lance") {
        Capsule(painter, along(-22), along(44), 4, wood);
        polygon({along(42, -4), along(56), along(42, 4)}, steel);
    } else if (look.held == "gun") {
        Capsule(painter, along(-2, -2), along(8, -2), 6, dark);
        Capsule(painter, along(2), along(18), 4, Rgb(0x505864));
    } else if (look.held == "bow") {
        // The bow ignores the angle. It is a parabola of 25 dots that bulges 7 pixels forward at
        // mid-height, with the string as a 44-pixel vertical line just behind the hand.
        const auto [x, y] = At(hand);
        for (int step = -12; step <= 12; ++step) {
            const double t = step / 12.0;
            painter.Disc(x + 7 - 7 * t * t, y + 22 * t, 1.8, wood);
        }
        painter.FillRect(static_cast<int>(x) - 1, static_cast<int>(y) - 22, 1, 44, Rgb(0xF0F0E0, 200));
    } else if (look.held == "staff") {
        Capsule(painter, along(-26), along(30), 3.5, wood);
        const auto [x, y] = At(along(33));
        painter.Disc(x, y, 7, Rgb(look.accent & 0xFFFFFF, 90));
        painter.Disc(x, y, 4, look.accent);
        painter.Disc(x - 1, y - 1, 1.6, Rgb(0xFFFFFF));
    } else if (look.held == "claws") {
        // Three blades fan out from 3 to 4 pixels apart, running from 2 to 13 pixels out from the
        // hand.
        for (int claw = -1; claw <= 1; ++claw) Capsule(painter, along(2, claw * 3), along(13, claw * 4), 2, steel);
    }
}

void Fighter(CPainter& painter, const Skeleton& pose, const FighterLook& look)
{
    // Stone figures get limbs and a torso half as thick again.
    const double width = look.style == "stone" ? 1.5 : 1.0;
    const Argb sleeve = Shade(look.clothes, -10);
    const Argb trousers = Shade(look.clothes, -60);
    const Argb hand = look.skin;
    const Argb boot = look.style == "stone" ? Shade(look.skin, -20) : Rgb(0x3A2A22);
    // The back arm and leg go first, then the front leg, torso, head, front arm and held item, so
    // nearer parts cover farther ones; the far limbs also take darker shades.
    Limb(painter, pose.chest, pose.backElbow, pose.backHand, 7.5 * width, Shade(sleeve, -45), Shade(hand, -35));
    Limb(painter, pose.hip, pose.backKnee, pose.backAnkle, 10 * width, Shade(trousers, -35), Shade(boot, -20));
    Limb(painter, pose.hip, pose.frontKnee, pose.frontAnkle, 10 * width, trousers, boot);
    Torso(painter, pose, look, width);
    Head(painter, pose, look);
    Limb(painter, pose.chest, pose.frontElbow, pose.frontHand, 7.5 * width, sleeve, hand);
    Held(painter, pose, look);
}

// The fallen: faded to a little over half and cooled towards grey.
void Fade(CFastPlane& plane)
{
    // Alpha drops to 55%, e.g. 255 → 140. The grey target takes the pixel's own alpha, so Mix
    // moves only the colour, 35% of the way.
    for (int y = 0; y < plane.GetHeight(); ++y)
        for (int x = 0; x < plane.GetWidth(); ++x) {
            const Argb pixel = plane.GetPixel(x, y);
            const Argb cooled = Mix(pixel, Rgb(0x607080, pixel >> 24), 0.35);
            plane.SetPixel(x, y, Rgb(cooled & 0xFFFFFF, (pixel >> 24) * 55 / 100));
        }
}

std::vector<CFastPlane> PoseRecipe(const SheetRow& row)
{
    const std::string kind = Arg(row, 0, "stance0");
    // An unknown kind draws the stance0 skeleton. Because the kind checks below don't match it, it
    // gets the standing shadow and no extras.
    const auto found = Skeletons().find(kind);
    const Skeleton& pose = found != Skeletons().end() ? found->second : Skeletons().at("stance0");
    // Arguments 2 to 7 fill the style and colours, each with a default; the held item is argument
    // 8, which has none.
    const FighterLook look{Arg(row, 2, "short"), ColourArg(row, 3, "wine"), ColourArg(row, 4, "cream"),
                           ColourArg(row, 5, "blue"), ColourArg(row, 6, "navy"), ColourArg(row, 7, "gold"), Arg(row, 8)};
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    // The shadow is drawn before the fighter so that it lies underneath. It follows the hip 0.4 of
    // the way forward, or spreads 40 wide for the fallen pose.
    const double shadowWidth = kind == "death" ? 40 : 22;
    Ellipse(painter, FootX + (kind == "death" ? 6 : pose.hip.x * 0.4), FootY - 4, shadowWidth, 4.5, Rgb(0x000000, 90));
    if (kind == "defence") {
        // A faint shield of light in front of the guard.
        Ellipse(painter, FootX + 26, FootY - 70, 11, 34, Rgb(0x78B8FF, 70));
        Ellipse(painter, FootX + 27, FootY - 70, 6, 26, Rgb(0xD8ECFF, 60));
    }
    Fighter(painter, pose, look);
    if (kind == "avoid") {
        // An afterimage where the fighter stood.
        CFastPlane ghost = ClearPicture(row.width, row.height);
        CPainter ghostPainter(ghost);
        Fighter(ghostPainter, Skeletons().at("stance0"), look);
        CFastPlane combined = ClearPicture(row.width, row.height);
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x) {
                const Argb pixel = ghost.GetPixel(x, y);
                combined.SetPixel(x, y, Rgb(Mix(pixel, Rgb(0xA8D0FF), 0.6) & 0xFFFFFF, (pixel >> 24) * 30 / 100));
            }
        CPainter(combined).Draw(plane, 0, 0);
        plane = std::move(combined);
    }
    // Fading and mirroring come last, once every layer is in place. The skeletons face right, so
    // only "left" mirrors.
    if (kind == "death") Fade(plane);
    if (Arg(row, 1, "right") == "left") MirrorPicture(plane);
    return One(std::move(plane));
}

} // namespace

// The recipe is registered under "pose", the name FighterRow writes into each row.
void AddPoseRecipes(RecipeTable& table) { table["pose"] = PoseRecipe; }

} // namespace QLN::DemoMaker
