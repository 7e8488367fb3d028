// Writes the seed corpus of the fuzz targets with the packer and from the demo
// data tree: one folder per target under the folder given on the command
// line. Run by "scripts/fuzz --seeds"; the output is committed under
// tests/fuzz/corpus/.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "campaign_record.h"
#include "every_kind_record.h"
#include "world_record.h"
#include "database/campaign.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/file/lzss.h"
#include "framework/file/serializer.h"
#include "platform/text_codec.h"
#include "fuzz_folder.h"
#include "tests/platform/image_bytes.h"
#include "tools/pack/pack.h"

namespace {

using namespace QLN;
using Bytes = std::vector<uint8_t>;

// Copies the characters as bytes, without a terminating NUL.
Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// The whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const Bytes& bytes)
{
    // Parent folders are made first, since each seed goes into a per-target folder such as lzss/
    // or image/.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Forty CR LF lines whose id cycles through 0 to 8, so the text repeats often enough for LZSS to
// find matches; each line is 26 bytes, 1040 in all.
std::string SampleText()
{
    std::string text;
    for (int line = 0; line < 40; ++line) text += "<unit id=\"" + std::to_string(line % 9) + "\" name=\"\x83\x41\"/>\r\n";
    return text;
}

// A file of the demo's sources (UTF-8, LF) as the game reads it: CP932
// with CR LF.
Bytes DemoFile(const std::string& relative)
{
    // Read in text mode; std::getline drops each LF and CR LF is appended in its place, last line
    // included, before the text is converted to CP932.
    std::ifstream file(std::filesystem::path(QLN_DEMO_SOURCE) / relative);
    std::string text;
    for (std::string line; std::getline(file, line);) text += line + "\r\n";
    return Text(ToCp932(text));
}

Bytes SizedStream(const Bytes& content)
{
    // The size goes first as two little-endian bytes, as lzss_fuzz reads them: 1040 bytes of
    // sample text give 0x10 then 0x04, 300 zeros give 0x2C then 0x01; only sizes below 65536
    // survive the two bytes.
    Bytes seed{static_cast<uint8_t>(content.size()), static_cast<uint8_t>(content.size() >> 8)};
    Bytes stream;
    CLzss().Encode(content, stream);
    seed.insert(seed.end(), stream.begin(), stream.end());
    return seed;
}

Bytes Gradient(uint32_t width, uint32_t height)
{
    // Four bytes per pixel, every byte of a pixel set to its column times 16: pixel 3 of a 16-wide
    // row is 48 in each byte, the last column 240.
    Bytes pixels(width * height * 4);
    for (size_t index = 0; index < pixels.size(); ++index) pixels[index] = static_cast<uint8_t>(index / 4 % width * 16);
    return pixels;
}

Bytes StoredCampaign()
{
    Fuzz::CCampaignRecord record;
    // Summary values 0, 100, up to 1000, and progress entries under keys 3 and 8, so the counted
    // map is stored with a count of 2.
    for (int index = 0; index < 11; ++index) record.summary[index] = index * 100;
    record.progress[3].abilities = {1, 2};
    record.progress[8].level = 12;
    record.money = 5000;
    CSerializer serializer;
    serializer.SerializeObject(record);
    return serializer.GetBuffer();
}

Bytes StoredEveryKind()
{
    // Every field holds a value other than its default, with the top of the 32-bit range in words
    // and an empty string in texts.
    Fuzz::CEveryKindRecord record;
    record.word = 0x12345678;
    record.half = 0x9ABC;
    record.byte = 7;
    record.text = "\x83\x41 text";
    record.words = {1, 0xFFFFFFFF};
    record.halves = {2, 3};
    record.texts = {"a", ""};
    record.bytes = {4, 5, 6};
    record.flags = {true, false};
    // The nested serializer holds seven bytes, is set to loading and stands at read position 3, so
    // it is stored in a state other than a fresh one.
    record.nested.GetBuffer() = {'a', 'b', 0, 1, 0, 0, 0};
    record.nested.SetStoring(false);
    record.nested.SetReadPosition(3);
    CSerializer serializer;
    serializer.SerializeObject(record);
    return serializer.GetBuffer();
}

Bytes StoredPlay()
{
    // A campaign with a party of three, progress records asked for characters 1 and 4, item 7
    // incremented twice and AddCount called once.
    CCampaign campaign;
    campaign.Reset();
    campaign.summary.hero = 1;
    campaign.summary.currentScenario = 2;
    campaign.party = {1, 4, 9};
    for (int id : {1, 4}) {
        CCharaProgress* record = campaign.GetProgress(id, true);
        // Levels 11 and 14, weapon upgrade levels 1 and 4, items 21 and 24.
        record->level = 10 + id;
        record->weaponUpgradeLevel = id;
        record->trainedAbilities = {{3, 1}, {18, 2}};
        record->items = {{20 + id, 0}};
    }
    campaign.IncrementItem(7);
    campaign.IncrementItem(7);
    campaign.AddCount(1, 40);
    CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

// Data files of the game database's grammars, with every optional element.
const char* const WeaponSeed =
    "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<weapon>\r\n"
    "<weaponinfo id=\"W\" name=\"\x83\x41\"><demo symbol=\"K\" msg=\"K\"/><bgm id=\"B\"/><kind type=\"STATUS\"/>"
    "<attr p=\"true\" m=\"false\" t=\"true\"/><attack attack=\"1600\" min=\"1\" max=\"2\" height=\"2\"/>"
    "<corect hit=\"15\" ct=\"-5\"/><need en=\"10\" ballet=\"6\" mental=\"110\"/><train type=\"B\"/>"
    "<aid><fund strength=\"10\" magic=\"0\" hit=\"5\" avoid=\"0\" defence=\"5\" skill=\"0\" sp=\"0\"/>"
    "<mental value=\"5\"/></aid></weaponinfo>\r\n"
    "<weaponinfo id=\"X\" name=\"b\"><demo symbol=\"K\" msg=\"K\"/><kind type=\"FIGHT_COLLAB\"/>"
    "<attr p=\"false\" m=\"true\" t=\"false\"/><attack attack=\"1\" min=\"1\" max=\"1\" height=\"1\"/>"
    "<corect hit=\"0\" ct=\"0\"/><train type=\"F\"/><aid><chara value=\"C\"/><chara value=\"D\"/></aid>"
    "</weaponinfo>\r\n<!-- note -->\r\n"
    "<weaponinfo id=\"W\" name=\"c\"><demo symbol=\"K\" msg=\"K\"/><kind type=\"CONDITION\"/>"
    "<attr p=\"false\" m=\"false\" t=\"false\"/><attack attack=\"1\" min=\"1\" max=\"1\" height=\"1\"/>"
    "<corect hit=\"0\" ct=\"0\"/><train type=\"A\"/><aid><cond type=\"DEFENCE\" value=\"3\"/></aid>"
    "</weaponinfo>\r\n</weapon>\r\n";

// Two scenarios: the first with every element, the second with an empty info and none of the adv,
// slg or ed sources.
const char* const ScenarioSeed =
    "<?xml version=\"1.0\"?>\r\n<game>\r\n<scenario id=\"01_A\"><info no=\"1\">\x83\x41 title</info>"
    "<expert normal=\"10\" hard=\"20\"/><adv src=\"a.xml\"/><slg src=\"b.xml\"/><ed src=\"c.xml\"/>"
    "</scenario>\r\n<scenario id=\"02_B\"><info no=\"2\"></info><expert normal=\"1\" hard=\"2\"/>"
    "</scenario>\r\n</game>\r\n";

// The character file, then the growth file after a NUL byte.
const std::string CharaSeed = std::string(
    "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<chara>\r\n<character id=\"C\">"
    "<init name=\"\x83\x41\"><face id=\"F\"/><map src=\"K\"/><demo symbol=\"K\" msg=\"K\"/><bgm id=\"B\"/>"
    "<nature type=\"STRONG\"/><growth type=\"FIGHT_STANDART\"/><penalty value=\"-1\"/><fp value=\"30\"/>"
    "<fund strength=\"140\" magic=\"60\" hit=\"130\" avoid=\"110\" defence=\"110\" skill=\"120\" sp=\"80\"/>"
    "<battle hp=\"3200\" en=\"160\" tough=\"900\" quick=\"60\" move=\"5\" jump=\"2\"/>"
    "<skill fundpower=\"9\" counter=\"8\" attack=\"4\" defence=\"3\" spup=\"7\"/>"
    "<talent id=\"COUNTER\" attr=\"2\"/><weapon id=\"W\"/><weapon id=\"X\"/><weaponcost type=\"B\"/>"
    "<item num=\"2\"/></init>\r\n<growth><spirit lv=\"1\" id=\"HIT\" attr=\"15\"/>"
    "<spirit lv=\"3\" id=\"FIREBALL\" attr=\"40\"/><spirit lv=\"6\" id=\"HIT\" attr=\"15\"/>"
    "<spirit lv=\"7\" id=\"AVOID\" attr=\"30\"/><spirit lv=\"12\" id=\"TOUGH\" attr=\"70\"/>"
    "<spirit lv=\"2147483647\" id=\"SYNC\" attr=\"40\"/><skill lv=\"5\" id=\"COUNTER\" attr=\"2\"/>"
    "<skill lv=\"3\" id=\"FUNDPOWER\" attr=\"1\"/></growth></character>\r\n<!-- note -->\r\n"
    "<character id=\"D\"><init><face id=\"G\"/><map src=\"L\"/><demo symbol=\"K\" msg=\"K\"/>"
    "<nature type=\"WEAK\"/><growth type=\"FIGHT_SLOW\"/><penalty value=\"400\"/>"
    "<fund strength=\"1\" magic=\"1\" hit=\"1\" avoid=\"1\" defence=\"1\" skill=\"1\" sp=\"0\"/>"
    "<battle hp=\"1\" en=\"1\" tough=\"1\" quick=\"1\" move=\"1\" jump=\"1\"/><weapon id=\"W\"/>"
    "<weaponcost type=\"F\"/><item num=\"1\"/></init><growth>"
    "<spirit lv=\"2\" id=\"HIT\" attr=\"1\"/><spirit lv=\"2\" id=\"HIT\" attr=\"1\"/>"
    "<spirit lv=\"2\" id=\"HIT\" attr=\"1\"/><spirit lv=\"2\" id=\"HIT\" attr=\"1\"/>"
    "<spirit lv=\"2\" id=\"HIT\" attr=\"1\"/><spirit lv=\"2\" id=\"HIT\" attr=\"1\"/>"
    "</growth></character>\r\n</chara>\r\n") + '\0'
    + "<?xml version=\"1.0\"?>\r\n<status>\r\n<growth type=\"FIGHT_STANDART\">"
      "<growthinfo lv=\"1\"><fund strength=\"1\" magic=\"1\" hit=\"1\" avoid=\"1\" defence=\"1\" skill=\"1\" sp=\"1\"/></growthinfo>"
      "<growthinfo lv=\"6\"><fund strength=\"10\" magic=\"5\" hit=\"4\" avoid=\"3\" defence=\"2\" skill=\"6\" sp=\"5\"/></growthinfo>"
      "</growth>\r\n<growth type=\"FIGHT_SLOW\"></growth>\r\n<growth type=\"FIGHT_STANDART\">"
      "<growthinfo lv=\"9\"><fund strength=\"2\" magic=\"2\" hit=\"2\" avoid=\"2\" defence=\"2\" skill=\"2\" sp=\"2\"/></growthinfo>"
      "</growth>\r\n</status>\r\n";

// The face map, the face file and the sprite definitions, apart at NUL bytes.
const std::string FaceSeed = std::string(
    "<?xml version=\"1.0\"?>\r\n<facemap><face id=\"F\" name=\"\x83\x41\" src=\"FACE\"/>"
    "<face id=\"G\" name=\"g\" src=\"FACE\"/></facemap>\r\n") + '\0'
    + "<?xml version=\"1.0\"?>\r\n<face><spritedef src=\"SPR\"/><faceinfo name=\"DEFAULT\"><sprite name=\"a\"/>"
      "<sprite name=\"b\"/></faceinfo><faceinfo name=\"SMILE\"><sprite name=\"z\"/></faceinfo></face>\r\n"
    + '\0'
    + "<?xml version=\"1.0\"?>\r\n<spritedef><planemap src=\"LIST\"/><planeloader src=\"LIST\"/>"
      "<sprite name=\"a\"><plane name=\"p\"/><rect left=\"0\" top=\"0\" right=\"100\" bottom=\"75\"/>"
      "<offset x=\"14\" y=\"16\"/></sprite></spritedef>\r\n";

// A headless input script with every verb, key and comment form.
const char* const InputScriptSeed =
    "# the title, then a quit question answered both ways\n10 mouse 170 358\n10 tap left\n"
    "20 press right\n21 release right\n30 tap esc\n30 answer cancel\n40 press ctrl\n41 release rctrl\n"
    "50 tap f3  # comment\n  \n60 tap f4\n61 tap f6\n70 answer ok\n70 close\n";

// Sprite definitions and symbols with values at the ends of the int range and
// clips showing clips many times over: cases random mutation seldom reaches.
// The parts are the targets' (sprite definitions, plane names, image list).
const std::string ExtremeSprites = std::string(
    "<?xml version=\"1.0\"?>\r\n<spritedef><planemap src=\"PLANE\"/><planeloader src=\"IMAGE\"/>\r\n"
    "<sprite name=\"s\"><plane name=\"p\"/><rect left=\"0\" top=\"0\" right=\"8\" bottom=\"8\"/></sprite>\r\n"
    "<sprite name=\"t\"><plane name=\"p\"/><rect left=\"-2147483648\" top=\"-2147483648\" right=\"2147483647\" "
    "bottom=\"2147483647\"/><offset x=\"2147483647\" y=\"-2147483648\"/></sprite>\r\n</spritedef>\r\n") + '\0'
    + "p\r\n" + '\0' + Fuzz::PictureName + "\r\n";

std::string ExtremeSymbols()
{
    // A ROTATE graphic over the sprite t, whose rectangle and offset sit at the ends of the int
    // range, and a SIZE graphic c0 over the 8 x 8 sprite s.
    std::string text = "<?xml version=\"1.0\"?>\r\n<symbol><spritedef src=\"SPR\"/>\r\n"
        "<graphic name=\"g\" type=\"ROTATE\"><sprite name=\"t\"/></graphic>\r\n"
        "<graphic name=\"c0\" type=\"SIZE\"><sprite name=\"s\"/></graphic>\r\n";
    // One draw element with every attribute at an end of the int range, used in both the keyframe
    // and the tween of each clip.
    const std::string far = "<draw x=\"2147483647\" y=\"-2147483648\" alpha=\"2147483647\" width=\"-2147483648\" "
                            "height=\"2147483647\" angle=\"-2147483648\"/>";
    // Clip cN shows clip c(N-1), so c8 nests eight clips deep down to the graphic c0; each clip
    // also has a layer that shows g and then ends.
    for (int clip = 1; clip <= 8; ++clip) {
        const std::string shown = "<symbol name=\"c" + std::to_string(clip - 1) + "\"/>";
        text += "<movieclip name=\"c" + std::to_string(clip) + "\"><layer><keyframe>" + shown + "<change value=\"-1\"/>"
            + far + "</keyframe><tween>" + shown + "<change value=\"2147483647\"/>" + far
            + "<draw/><edging value=\"-2147483648\"/></tween></layer><layer><keyframe><symbol name=\"g\"/>"
            + "<change value=\"0\"/></keyframe><keyframe><end/></keyframe></layer></movieclip>\r\n";
    }
    // The sprite parts follow after a NUL, giving four parts in all: symbols, sprite definitions,
    // plane names, image list.
    return text + "</symbol>\r\n" + '\0' + ExtremeSprites;
}

// The text targets read the demo's files, with the keywords that name other
// files replaced by the ones each target gives its parts.
class CDemoSeeds {
public:
    explicit CDemoSeeds(std::filesystem::path folder) : folder_(std::move(folder))
    {
        // Loads the demo's configuration into the global ConfigTable, which FileOf then looks
        // keywords up in.
        CFileAccessor::SetBaseFolder(folder_.string());
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
    }

    // The file a keyword names, read from the demo folder as it stands on disk.
    std::string FileOf(const std::string& keyword) const { return Read(folder_ / ConfigTable.GetFileName(keyword)); }

    // A sprite-definition file, its plane names and, for its image list, as
    // many lines naming the targets' picture.
    std::string SpriteParts(const std::string& keyword) const
    {
        const std::string sprites = FileOf(keyword);
        std::string pictures;
        // The image list becomes one line naming the targets' picture for each LF in the demo's
        // list: a list of three lines gives three picture lines.
        for (char byte : FileOf(SourceOf(sprites, "<planeloader")))
            if (byte == '\n') pictures += std::string(Fuzz::PictureName) + "\r\n";
        // The planemap and planeloader sources are renamed to PLANE and IMAGE, the keys gui_fuzz
        // gives its plane-name and image-list parts, and those parts follow the sprite definitions
        // in that order.
        return Joined({WithSource(WithSource(sprites, "<planemap", "PLANE"), "<planeloader", "IMAGE"),
                       FileOf(SourceOf(sprites, "<planemap")), pictures});
    }
    // A layout or symbol file and its sprite-definition parts.
    std::string SpriteUserParts(const std::string& keyword) const
    {
        const std::string text = FileOf(keyword);
        // The layout's spritedef source becomes SPR, and the sprite parts follow the layout as its
        // second to fourth parts.
        return Joined({WithSource(text, "<spritedef", "SPR"), SpriteParts(SourceOf(text, "<spritedef"))});
    }

    static std::string Joined(std::initializer_list<std::string> parts)
    {
        std::string joined;
        // One NUL goes between parts and none before the first, so {"a", "b"} joins to a, NUL, b,
        // the split PutParts undoes.
        for (const std::string& part : parts) joined += (joined.empty() ? "" : std::string(1, '\0')) + part;
        return joined;
    }

private:
    // Where the src value of the first `tag` element stands.
    static std::pair<size_t, size_t> SourceRange(const std::string& text, std::string_view tag)
    {
        // The first src=" after the tag; adding 5 skips those five characters, so in <spritedef
        // src="SPR"/> start is at S and the length, up to the closing quote, is 3.
        const size_t start = text.find("src=\"", text.find(tag)) + 5;
        return {start, text.find('"', start) - start};
    }
    static std::string SourceOf(const std::string& text, std::string_view tag)
    {
        const auto [start, length] = SourceRange(text, tag);
        return text.substr(start, length);
    }
    static std::string WithSource(std::string text, std::string_view tag, const std::string& keyword)
    {
        // Works on its own copy of the text, so the caller's string stays as it was.
        const auto [start, length] = SourceRange(text, tag);
        return text.replace(start, length, keyword);
    }

    std::filesystem::path folder_;
};

void WriteDemoSeeds(const std::filesystem::path& corpus, const std::filesystem::path& demo)
{
    const CDemoSeeds seeds(demo / "demo");
    // The configuration seeds come unchanged from demo/, plain, and from demo-packed/, scrambled,
    // the two forms config_fuzz takes.
    Write(corpus / "config/demo", Text(Read(demo / "demo" / ConfigXmlFileName)));
    Write(corpus / "config/scrambled", Text(Read(demo / "demo-packed" / ConfigXmlFileName)));
    Write(corpus / "map/field", Text(Read(demo / "demo" / "data1/map/field.xml")));
    // Four sprite-definition files, each as three parts.
    for (const char* keyword : {"SYSTEM_SPRITE", "TITLE_SPRITE", "ENDING_SPRITE", "SPR_FACE_VESTOR"})
        Write(corpus / "sprite" / keyword, Text(seeds.SpriteParts(keyword)));
    Write(corpus / "gui/system", Text(seeds.SpriteUserParts("GUI")));
    Write(corpus / "gui/title", Text(seeds.SpriteUserParts("TITLE_GUI")));
    Write(corpus / "symbol/ending", Text(seeds.SpriteUserParts("ENDING")));
    Write(corpus / "symbol/figure", Text(seeds.SpriteUserParts("FIG_VESTOR")));
    // Five parts in the order lists_fuzz splits them; the image list gets one more line naming the
    // targets' picture.
    Write(corpus / "lists/demo", Text(CDemoSeeds::Joined({seeds.FileOf("BGM"), seeds.FileOf("BGM_ID"), seeds.FileOf("SE"),
        seeds.FileOf("SE_ID"), seeds.FileOf("SYSTEM_IMAGE") + Fuzz::PictureName + "\r\n"})));
}

// Lists whose `size` and `cond` sit at the ends of an int and just past
// the ones the game uses, each with one line.
std::string ExtremeDemoMessages()
{
    // Each of the seven values is paired with each of the seven, 49 lists all named ATK_A, one of
    // the names demo_msg_fuzz looks up.
    std::string file = "<?xml version=\"1.0\"?>\r\n<demo_msg>\r\n";
    const char* values[] = {"2147483647", "-2147483648", "0", "-1", "99", "100", "101"};
    for (const char* size : values)
        for (const char* cond : values) {
            file += std::string("<msglist name=\"ATK_A\" size=\"") + size + "\" cond=\"" + cond + "\">\r\n";
            file += "<msg side=\"LEFT\" chara=\"F\" face=\"e\">x</msg>\r\n</msglist>\r\n";
        }
    return file + "</demo_msg>\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Exits with 2, writing nothing, unless both folders are given.
    if (argc != 3) {
        std::cerr << "usage: fuzz_make_seeds CORPUS_FOLDER BUILD_FOLDER (holding demo/ and demo-packed/)\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    // The sample text is shared by the LZSS, archive and line-reading seeds.
    const Bytes text = Text(SampleText());

    Write(corpus / "lzss/text", SizedStream(text));
    // Three hundred zero bytes, one long run for the encoder.
    Write(corpus / "lzss/zeros", SizedStream(Bytes(300, 0)));

    // A 2 x 1 uncompressed YGA and a 16 x 8 compressed one, whose columns run 0 to 240.
    Write(corpus / "yga/raw", Pack::PackYga(2, 1, Gradient(2, 1), false));
    Write(corpus / "yga/compressed", Pack::PackYga(16, 8, Gradient(16, 8), true));

    std::vector<uint32_t> rgb(8 * 4);
    // Each of the 32 pixels gets its own colour from its index.
    for (size_t index = 0; index < rgb.size(); ++index) rgb[index] = static_cast<uint32_t>(index * 0x081020);
    Write(corpus / "image/bmp", TestImages::Bmp24(8, 4, rgb));
    Write(corpus / "image/bmp_rle", TestImages::Bmp8Rle(0x00FF00, 0x123456));
    // The 8 x 4 BMP with its header sides rewritten to 10000 x 10000, for the decoders' size
    // guard.
    Write(corpus / "image/bmp_too_large", TestImages::WithBmpSides(TestImages::Bmp24(8, 4, rgb), 10000, 10000));
    for (const char* name : {"rgb_3x2.png", "rgba_3x2.png", "palette_transparent_2x1.png", "photo_8x4.jpg"})
        Write(corpus / "image" / name, TestImages::DrawFixture(name));
    // The same compressed YGA again, for the image target, which checks for YGA before the other
    // decoders.
    Write(corpus / "image/yga", Pack::PackYga(16, 8, Gradient(16, 8), true));

    // The same three entries, a plain file, one under a backslash path and a scrambled one, are
    // packed in each of the three archive layouts.
    const std::vector<Pack::PackEntry> entries{
        {"config.xml", text},
        {"map\\m01.txt", Text("1,2,3\r\n4,5,6\r\n"), false},
        {"a.txt", Pack::ScrambleFile(text)},
    };
    Write(corpus / "archive/pack", Pack::PackArchive(ArchiveLayout::Pack, entries));
    Write(corpus / "archive/pack_ex", Pack::PackArchive(ArchiveLayout::PackEx, entries));
    Write(corpus / "archive/pack_dx", Pack::PackArchive(ArchiveLayout::PackDx, entries));

    Write(corpus / "serializer/campaign", StoredCampaign());
    Write(corpus / "serializer/every_kind", StoredEveryKind());
    // A stored campaign of play and a world filled as a played one, each alone as its own seed.
    Write(corpus / "campaign/play", StoredPlay());
    SLG::CWorld world;
    Fuzz::FillPlayedWorld(world);
    Write(corpus / "world/play", Fuzz::StoreWorld(world));
    // A suspend-file seed is the stored campaign followed at once by the stored world, with
    // nothing between them.
    Bytes suspended = StoredPlay();
    const Bytes worldBytes = Fuzz::StoreWorld(world);
    suspended.insert(suspended.end(), worldBytes.begin(), worldBytes.end());
    Write(corpus / "suspend_file/play", suspended);

    // The first byte picks the line buffer's size.
    auto withBufferSize = [](uint8_t size, Bytes content) {
        content.insert(content.begin(), size);
        return content;
    };
    // List lines with a blank line, a comment, a leading space and an empty first field, and a
    // signed number.
    Write(corpus / "readline/list", withBufferSize(254, Text("a.ogg\r\n\r\n// note\r\n ,c.wav, 5\r\nse/d.wav,+7\r\n")));
    // A 300-byte line against a 20-byte buffer, then lines ended by LF alone and by a lone CR.
    Write(corpus / "readline/long_line", withBufferSize(20, Text(std::string(300, 'x') + "\r\ny\nz\r")));
    Write(corpus / "readline/scrambled", withBufferSize(8, Pack::ScrambleFile(text)));

    Write(corpus / "weapon/weapon", Text(WeaponSeed));
    Write(corpus / "scenario/scenario", Text(ScenarioSeed));
    Write(corpus / "facemap/faces", Text(FaceSeed));
    Write(corpus / "chara/chara", Text(CharaSeed));
    // A fixture file, copied as it is rather than converted like the demo's files.
    Write(corpus / "demo_msg/lines", Text(Read(QLN_FIXTURES "/battle/demo_msg/lines.xml")));
    for (const char* speaker : {"limera", "moldran"})
        Write(corpus / "demo_msg" / speaker, DemoFile(std::string("data1/msg/msg_") + speaker + ".xml"));
    Write(corpus / "demo_msg/extremes", Text(ExtremeDemoMessages()));
    for (const char* script : {"c01_open", "c01_close", "t_open", "t_mid", "c06_close"})
        Write(corpus / "adv" / script, DemoFile(std::string("data1/adv/") + script + ".xml"));
    Write(corpus / "backlist/backlist", DemoFile("data1/adv/backlist.xml"));
    for (const char* map : {"map.xml", "missing_cell.xml", "neighbour_out_of_range.xml", "duplicate_index.xml"})
        Write(corpus / "map" / map, Text(Read(std::filesystem::path(QLN_FIXTURES "/map/data1") / map)));
    Write(corpus / "stage_file/small_stage", Text(Read(QLN_FIXTURES "/stage/small_stage.xml")));
    Write(corpus / "stage_file/c01", DemoFile("data1/stage/c01.xml"));
    // Kept so the withdrawal can be removed from it below.
    const Bytes secondStage = DemoFile("data1/stage/t02.xml");
    Write(corpus / "stage_file/t02", secondStage);
    // MOLDRAN withdraws and stays drawn until the side change deletes him.
    std::string withoutExit(secondStage.begin(), secondStage.end());
    const std::string exit = "<delmap slg=\"MOLDRAN\" effect=\"REMOVE\"/>";
    // When the element is not found the stage is written unchanged.
    if (const size_t at = withoutExit.find(exit); at != std::string::npos) withoutExit.erase(at, exit.size());
    Write(corpus / "stage_file/t02_no_exit", Text(withoutExit));
    // The battles play every stage of the demo, and the same withdrawal.
    for (const char* stage : {"c01", "c06", "t02", "t03", "t04", "t05", "h02", "h03", "h04", "h05"})
        Write(corpus / "stage_battle" / stage, DemoFile(std::string("data1/stage/") + stage + ".xml"));
    // The battle target gets the edited stage too.
    Write(corpus / "stage_battle/t02_no_exit", Text(withoutExit));
    Write(corpus / "input_script/verbs", Text(InputScriptSeed));
    Write(corpus / "sprite/extremes", Text(ExtremeSprites));
    Write(corpus / "symbol/extremes", Text(ExtremeSymbols()));
    // The demo seeds come last; argv[2] is the build folder holding demo/ and demo-packed/.
    WriteDemoSeeds(corpus, argv[2]);
    return 0;
}
