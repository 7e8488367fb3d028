// Weapon animations: for each weapon of data/weapon_demos.txt a symbol file
// with its wielder's stance ("DEFAULT"), the attack ("ATTACK": a dash or a
// step with easing, the blow with the style's effect, the two attack lines,
// the background sped up during the dash) and the reactions it causes in
// whoever it strikes ("HIT", "DEFENCE", "AVOID"), placed through the
// opponent's pose names. Positions are absolute: the player's side strikes
// from x 380, the other from 260, and everyone stands at y 320.
#include <stdexcept>

#include "tools/mkdemo/battle_demo_content.h"
#include "tools/mkdemo/sheet_builder.h"

namespace QLN::DemoMaker {
namespace {

namespace fs = std::filesystem;

constexpr size_t WeaponColumns = 6;
constexpr int GroundY = 320;
constexpr int BodyY = GroundY - 64;
constexpr int HandY = GroundY - 88;
// The fighters' pictures hang 48 left of and 128 above their foot point;
// a ROTATE graphic centres its picture on the point less that offset.
constexpr int PoseCentreX = 48;
constexpr int PoseCentreY = 128 - 64;

struct WeaponDemo {
    std::string weapon, wielder, style, held, colour;
    bool heavy = false;
};

// Where one weapon's striker and opponent stand, and which way it strikes.
struct Stage {
    int striker = 0, opponent = 0;
    int toward = 1;   // +1 when the opponent stands to the right
    std::string fast, slow;   // background speeds

    int Ahead(int distance) const { return striker + toward * distance; }
    // Beyond the opponent, seen from the striker (negative: in front of it).
    int Beyond(int distance) const { return opponent + toward * distance; }
};

Stage StageOf(const Fighter& wielder)
{
    if (wielder.player) return {380, 260, -1, "RIGHT_10", "RIGHT_5"};
    return {260, 380, 1, "LEFT_10", "LEFT_5"};
}

Place At(int x, int y) { return Place{x, y}; }

std::string Special(const std::string& element) { return "<" + element + "/>"; }
std::string Nothing(int frames) { return KeyframeTag(Special("no"), frames); }
std::string Show(const std::string& symbol, int frames, const Place& place)
{
    return KeyframeTag(ShowTag(symbol), frames, &place);
}
std::string End() { return KeyframeTag(Special("end"), 1); }

std::vector<WeaponDemo> ReadWeapons(const fs::path& path)
{
    std::vector<WeaponDemo> weapons;
    for (const Row& row : ReadRows(path, WeaponColumns)) {
        if (row[5] != "light" && row[5] != "heavy") throw std::runtime_error("weapon_demos.txt: weight " + row[5]);
        weapons.push_back({row[0], row[1], row[2], row[3], row[4], row[5] == "heavy"});
    }
    return weapons;
}

const Fighter& FindFighter(const std::vector<Fighter>& fighters, const std::string& key)
{
    for (const Fighter& fighter : fighters)
        if (fighter.key == key) return fighter;
    throw std::runtime_error("weapon_demos.txt: no face row for " + key);
}

// The sheet: the wielder holding the weapon, then the effects of its style.
Sheet WeaponSheet(const WeaponDemo& demo, const Fighter& wielder, const Stage& stage)
{
    Sheet sheet;
    const std::string stem = demo.weapon;
    sheet.spritedef = "SPR_WDEMO_" + stem;
    sheet.planemap = sheet.planeloader = "IMG_WDEMO_" + stem;
    sheet.images.push_back({"weapon", "data1\\wdemo\\" + Lowered(stem) + ".yga", ImageFormat::YgaLzss});
    for (const char* pose : {"stance0", "stance1", "dash", "strike", "cast"})
        sheet.rows.push_back(FighterRow(pose, pose, wielder, demo.held, "weapon"));
    const std::string towards = stage.toward > 0 ? "right" : "left";
    const auto effect = [&](const std::string& name, const std::string& recipe, std::vector<std::string> args, int width,
                            int height, int offsetX, int offsetY) {
        SheetRow row;
        row.key = name;
        row.width = width;
        row.height = height;
        row.image = "weapon";
        row.recipe = recipe;
        row.args = std::move(args);
        row.offsetX = offsetX;
        row.offsetY = offsetY;
        sheet.rows.push_back(std::move(row));
    };
    effect("hitspark", "burst", {"#fff4c0"}, 56, 56, 28, 28);
    effect("guardflash", "burst", {"#78b8ff"}, 64, 64, 32, 32);
    const std::string& style = demo.style;
    // ROTATE pictures centre on their point, so they keep no offset.
    if (style == "slash") effect("arc", "slasharc", {demo.colour}, 112, 112, 0, 0);
    if (style == "claw") effect("arc", "clawmarks", {demo.colour}, 72, 72, 0, 0);
    if (style == "shot") {
        effect("streak", "streak", {demo.colour, towards}, 64, 8, stage.toward > 0 ? 64 : 0, 4);
        effect("muzzle", "burst", {demo.colour}, 32, 32, 16, 16);
    }
    if (style == "orb" || style == "bolt" || style == "support") effect("orb", "orb", {demo.colour}, 64, 64, 32, 32);
    if (style == "orb" || style == "bolt") effect("blast", "burst", {demo.colour}, 72, 72, 36, 36);
    // A bolt grows from the hand: it hangs from its starting end.
    if (style == "bolt") effect("bolt", "bolt", {demo.colour, towards}, 96, 28, stage.toward > 0 ? 0 : 96, 14);
    if (style == "support") effect("sparkle", "sparkle", {}, 32, 32, 16, 16);
    return sheet;
}

std::string Graphics(const WeaponDemo& demo, const Fighter& wielder)
{
    std::string text = StanceSymbol(wielder, "stance0", "stance1");
    for (const char* pose : {"dash", "strike", "cast"}) text += GraphicTag(pose, pose);
    text += GraphicTag("ready", "stance0") + GraphicTag("hitspark", "hitspark") + GraphicTag("guardflash", "guardflash");
    const std::string& style = demo.style;
    if (style == "slash" || style == "claw") text += GraphicTag("arc", "arc", "ROTATE");
    if (style == "shot") text += GraphicTag("streak", "streak") + GraphicTag("muzzle", "muzzle");
    if (style == "orb" || style == "bolt" || style == "support") text += GraphicTag("orb", "orb", "SIZE");
    if (style == "orb" || style == "bolt") text += GraphicTag("blast", "blast");
    if (style == "bolt") text += GraphicTag("bolt", "bolt", "SIZE");
    if (style == "support") text += GraphicTag("sparkle", "sparkle", "SIZE");
    return text;
}

// What differs between the styles' attacks; the rest is shared.
struct Attack {
    int frames = 0;   // until the end keyframe
    int blow = 0;     // the frame the effect reaches the opponent
    std::string sound;
    std::vector<std::string> layers;   // the striker's and the effects'
    std::vector<std::string> back;     // the background keyframes
};

Attack Melee(const WeaponDemo& demo, const Stage& stage)
{
    constexpr int Wait = 6, Dash = 12, Blow = 14, Return = 14, Settle = 4;
    const Place home = At(stage.striker, GroundY);
    const Place close = At(stage.Beyond(-56), GroundY);
    Attack attack{Wait + Dash + Blow + Return + Settle, Wait + Dash, "SLASH", {}, {}};
    attack.layers.push_back(LayerTag("striker", {Show("ready", Wait, home), TweenTag("dash", Dash, home, close, -50),
                                                 Show("strike", Blow, close), TweenTag("ready", Return, close, home, 60),
                                                 Show("ready", Settle, home), End()}));
    // The arc swings downwards across the opponent's body.
    Place from = At(stage.Beyond(-4), BodyY), to = from;
    const bool slash = demo.style == "slash";
    from.angle = stage.toward > 0 ? (slash ? -50 : -20) : (slash ? 230 : 200);
    to.angle = stage.toward > 0 ? (slash ? 40 : 10) : (slash ? 140 : 170);
    from.width = to.width = demo.heavy ? 130 : 100;
    attack.layers.push_back(LayerTag("swing", {Nothing(attack.blow - 1), TweenTag("arc", 6, from, to), Nothing(1)}));
    attack.layers.push_back(
        LayerTag("spark", {Nothing(attack.blow + 1), Show("hitspark", 3, At(stage.Beyond(-10), BodyY - 6)), Nothing(1)}));
    attack.back = {Nothing(Wait), KeyframeTag("<back vel=\"" + stage.fast + "\"/>", Dash),
                   KeyframeTag("<back vel=\"" + stage.slow + "\"/>", 1)};
    return attack;
}

Attack Shot(const Stage& stage)
{
    constexpr int Step = 8, Aim = 10, Recoil = 3, Hold = 8, Return = 10, Settle = 3;
    const Place home = At(stage.striker, GroundY);
    const Place firing = At(stage.Ahead(30), GroundY);
    const Place kicked = At(stage.Ahead(26), GroundY);
    Attack attack{Step + Aim + Recoil + Hold + Return + Settle, Step + Aim, "SHOT", {}, {}};
    attack.layers.push_back(LayerTag("striker", {TweenTag("dash", Step, home, firing, 50), Show("cast", Aim, firing),
                                                 Show("cast", Recoil, kicked), Show("cast", Hold, firing),
                                                 TweenTag("ready", Return, firing, home, 60), Show("ready", Settle, home), End()}));
    const Place muzzle = At(stage.Ahead(80), HandY);
    const Place body = At(stage.Beyond(-8), BodyY - 10);
    attack.layers.push_back(LayerTag("muzzle", {Nothing(attack.blow), Show("muzzle", 3, muzzle), Nothing(1)}));
    attack.layers.push_back(LayerTag("bullet", {Nothing(attack.blow), TweenTag("streak", 4, muzzle, body),
                                                Show("hitspark", 3, body), Nothing(1)}));
    attack.back = {KeyframeTag("<back vel=\"" + stage.fast + "\"/>", Step), KeyframeTag("<back vel=\"" + stage.slow + "\"/>", 1)};
    return attack;
}

// Spells and support: the striker casts on the spot while the orb grows in
// its hand; a spell darkens the background while it gathers.
Attack Cast(const WeaponDemo& demo, const Stage& stage)
{
    constexpr int Raise = 4, Charge = 14, Flight = 8, Lower = 6, Hold = 12;
    const Place home = At(stage.striker, GroundY);
    const Place hand = At(stage.Ahead(44), HandY);
    const Place body = At(stage.Beyond(-4), BodyY);
    const bool support = demo.style == "support";
    Attack attack{Raise + Charge + Flight + Hold + Lower, Raise + Charge + Flight, support ? "CURE" : "MAGIC", {}, {}};
    attack.layers.push_back(LayerTag("striker", {Show("ready", Raise, home), Show("cast", Charge + Flight + Hold, home),
                                                 Show("ready", Lower, home), End()}));
    Place seed = hand, grown = hand;
    seed.width = seed.height = 10;
    grown.width = grown.height = demo.style == "bolt" ? 70 : 120;
    if (demo.style == "bolt") {
        Place start = hand, reach = hand;
        start.y = reach.y = BodyY;
        start.width = 0;
        attack.layers.push_back(LayerTag("charge", {Nothing(Raise), TweenTag("orb", Charge, seed, grown), Nothing(1)}));
        attack.layers.push_back(LayerTag("bolt", {Nothing(Raise + Charge), TweenTag("bolt", Flight, start, reach),
                                                  Show("bolt", 4, reach), Nothing(1)}));
    } else {
        Place arrived = body;
        arrived.width = arrived.height = support ? 60 : 100;
        attack.layers.push_back(LayerTag("orb", {Nothing(Raise), TweenTag("orb", Charge, seed, grown),
                                                 TweenTag("orb", Flight, grown, arrived, -50), Nothing(1)}));
    }
    if (support) {
        for (int index = 0; index < 3; ++index) {
            Place low = At(stage.Beyond(-18 + 18 * index), GroundY - 24 - 10 * index), high = low;
            high.y -= 80;
            high.width = high.height = 30;
            high.alpha = 0;
            attack.layers.push_back(LayerTag("sparkle" + std::to_string(index),
                                             {Nothing(attack.blow + 3 * index), TweenTag("sparkle", 14, low, high), Nothing(1)}));
        }
        attack.back = {Nothing(Raise), KeyframeTag("<back vel=\"" + stage.fast + "\"/>", Charge),
                       KeyframeTag("<back vel=\"" + stage.slow + "\"/>", 1)};
    } else {
        attack.layers.push_back(LayerTag("blast", {Nothing(attack.blow), Show("blast", 3, body), Nothing(1)}));
        attack.back = {Nothing(Raise), KeyframeTag("<back visible=\"false\"/>", Charge),
                       KeyframeTag("<back visible=\"true\"/>", 1), KeyframeTag("<back vel=\"" + stage.fast + "\"/>", Flight),
                       KeyframeTag("<back vel=\"" + stage.slow + "\"/>", 1)};
    }
    return attack;
}

std::string AttackClip(const WeaponDemo& demo, const Stage& stage)
{
    Attack attack = demo.style == "slash" || demo.style == "claw" ? Melee(demo, stage)
        : demo.style == "shot"                                     ? Shot(stage)
                                                                   : Cast(demo, stage);
    // A gun is heard when it fires, everything else as the striker sets off.
    const int soundAt = demo.style == "shot" ? attack.blow : 0;
    std::vector<std::string> layers = {LayerTag("opponent", {Show("DEF_DEFAULT", attack.frames, At(stage.opponent, GroundY))})};
    layers.insert(layers.end(), attack.layers.begin(), attack.layers.end());
    layers.push_back(LayerTag("sound", {Nothing(soundAt), KeyframeTag("<se id=\"" + attack.sound + "\"/>", 1)}));
    layers.push_back(LayerTag("lines", {KeyframeTag("<msg no=\"0\"/>", attack.blow),
                                        KeyframeTag("<msg no=\"1\"/>", attack.frames - attack.blow)}));
    layers.push_back(LayerTag("back", attack.back));
    return ClipTag("ATTACK", layers);
}

// The struck party shakes, with a spark on its body; a heavy blow tilts it once.
std::string HitClip(const WeaponDemo& demo, const Stage& stage)
{
    const auto at = [&](int beyond) { return At(stage.Beyond(beyond), GroundY); };
    std::vector<std::string> shake = {TweenTag("DEF_HIT", 3, at(0), at(8)), TweenTag("*", 3, at(8), at(-3)),
                                      TweenTag("*", 3, at(-3), at(4)), TweenTag("*", 3, at(4), at(0))};
    if (demo.heavy) {
        Place tilted = At(stage.Beyond(6) + PoseCentreX, GroundY + PoseCentreY);
        tilted.angle = stage.toward > 0 ? 12 : -12;
        shake.push_back(Show("DEF_HIT_ROTATE", 6, tilted));
    }
    shake.push_back(Show("DEF_HIT", 8, at(0)));
    shake.push_back(End());
    return ClipTag("HIT", {LayerTag("struck", shake),
                           LayerTag("spark", {Show("hitspark", 3, At(stage.Beyond(-10), BodyY - 6)), Nothing(1)}),
                           LayerTag("sound", {KeyframeTag("<se id=\"HIT\"/>", 1)})});
}

// The guard gives a little under the blow, with a blue flash in front.
std::string DefenceClip(const Stage& stage)
{
    const Place standing = At(stage.opponent, GroundY);
    Place squashed = At(stage.Beyond(3), GroundY);
    squashed.width = 108;
    squashed.height = 92;
    return ClipTag("DEFENCE", {LayerTag("guard", {TweenTag("DEF_DEFENCE_SIZE", 3, standing, squashed),
                                                  TweenTag("*", 5, squashed, standing), Show("*", 10, standing), End()}),
                               LayerTag("flash", {Show("guardflash", 3, At(stage.Beyond(-26), GroundY - 70)), Nothing(1)}),
                               LayerTag("sound", {KeyframeTag("<se id=\"GUARD\"/>", 1)})});
}

// A side-step away that starts slowly and snaps, then a walk back.
std::string AvoidClip(const Stage& stage)
{
    const Place standing = At(stage.opponent, GroundY);
    const Place aside = At(stage.Beyond(34), GroundY);
    return ClipTag("AVOID", {LayerTag("dodge", {TweenTag("DEF_AVOID", 8, standing, aside, -60), Show("*", 6, aside),
                                                TweenTag("DEF_DEFAULT", 8, aside, standing, 40), End()}),
                             LayerTag("sound", {KeyframeTag("<se id=\"MISS\"/>", 1)})});
}

std::string WeaponFile(const WeaponDemo& demo, const Fighter& wielder, const Stage& stage)
{
    std::string text = XmlDeclaration;
    text += "<!-- " + demo.weapon + " in the hands of " + wielder.key + ": written by mkdemo from data/weapon_demos.txt -->\n";
    text += "<symbol>\n<spritedef src=\"SPR_WDEMO_" + demo.weapon + "\"/>\n" + Graphics(demo, wielder);
    text += AttackClip(demo, stage) + HitClip(demo, stage) + DefenceClip(stage) + AvoidClip(stage);
    return text + "</symbol>\n";
}

} // namespace

void BuildWeaponAnimations(const fs::path& source, const CConfigTable& config, CDemoTree& tree)
{
    const std::vector<Fighter> fighters = ReadFighters(source / "faces.txt");
    for (const WeaponDemo& demo : ReadWeapons(source / "weapon_demos.txt")) {
        const Fighter& wielder = FindFighter(fighters, demo.wielder);
        const Stage stage = StageOf(wielder);
        tree.AddText(PathOf(config, "WDEMO_" + demo.weapon), WeaponFile(demo, wielder, stage));
        BuildSheet(WeaponSheet(demo, wielder, stage), config, tree);
    }
}

} // namespace QLN::DemoMaker
