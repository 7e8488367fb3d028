// The sheet reader. Lines are "directive value..." for the header and
// "KEY KIND WxH IMAGE RECIPE [ARGS...] [@X,Y]" for graphics; '#' starts a
// comment line.
#include "tools/mkdemo/sheet.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace QLN::DemoMaker {
namespace {

// Splits on any run of whitespace; a blank line gives no tokens.
std::vector<std::string> Tokens(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// The whole text must be a number: "12x", an empty string or a value too large for int is
// rejected, and so is a leading '+', which from_chars does not accept.
bool ParseInt(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first separator: "24x12" gives 24 and 12, while "24x12x3" fails because "12x3" is
// not a whole number.
bool ParsePair(std::string_view text, char separator, int& first, int& second)
{
    const size_t at = text.find(separator);
    return at != std::string_view::npos && ParseInt(text.substr(0, at), first) && ParseInt(text.substr(at + 1), second);
}

// Only these three exact, lowercase names are accepted.
bool ParseFormat(const std::string& text, ImageFormat& format)
{
    static const std::map<std::string, ImageFormat> formats = {
        {"bmp", ImageFormat::Bmp}, {"yga", ImageFormat::YgaRaw}, {"yga-lzss", ImageFormat::YgaLzss}};
    const auto found = formats.find(text);
    if (found == formats.end()) return false;
    format = found->second;
    return true;
}

// "image KEY PATH FORMAT" appends an image. Every other directive takes exactly one value, and
// repeating one overwrites the earlier value. An unknown directive fails the sheet.
bool ReadHeader(const std::vector<std::string>& tokens, Sheet& sheet)
{
    const std::string& directive = tokens[0];
    if (directive == "image" && tokens.size() == 4) {
        SheetImage image{tokens[1], tokens[2]};
        sheet.images.push_back(image);
        return ParseFormat(tokens[3], sheet.images.back().format);
    }
    if (tokens.size() != 2) return false;
    if (directive == "count") return ParseInt(tokens[1], sheet.count);
    std::map<std::string, std::string*> texts = {{"gui", &sheet.gui}, {"spritedef", &sheet.spritedef},
        {"planemap", &sheet.planemap}, {"planeloader", &sheet.planeloader}, {"prefix", &sheet.prefix},
        {"filler", &sheet.fillerImage}};
    const auto found = texts.find(directive);
    if (found == texts.end()) return false;
    *found->second = tokens[1];
    return true;
}

// The tokens are taken by value because a trailing "@X,Y" offset is removed before the arguments
// are copied. Arguments are the tokens after the recipe. Width and height must both be positive.
bool ReadRow(std::vector<std::string> tokens, SheetRow& row)
{
    if (tokens.size() < 5 || tokens[1].size() != 1 || std::string("gbnas").find(tokens[1][0]) == std::string::npos)
        return false;
    if (tokens.back().starts_with('@')) {
        if (!ParsePair(std::string_view(tokens.back()).substr(1), ',', row.offsetX, row.offsetY)) return false;
        tokens.pop_back();
    }
    row.key = tokens[0];
    row.kind = tokens[1][0];
    row.image = tokens[3];
    row.recipe = tokens[4];
    row.args.assign(tokens.begin() + 5, tokens.end());
    return ParsePair(tokens[2], 'x', row.width, row.height) && row.width > 0 && row.height > 0;
}

// A GUI sheet lists its graphics by id; every id up to the count without a
// row becomes a filler that shows its number.
bool CompleteGuiRows(Sheet& sheet, std::string& error)
{
    std::map<int, SheetRow> byId;
    for (SheetRow& row : sheet.rows) {
        int id = -1;
        // Rows may come in any order, since the map sorts them by id. A key must be a whole number
        // from 0 to count-1 and may appear only once.
        if (!ParseInt(row.key, id) || id < 0 || id >= sheet.count || byId.count(id) != 0) {
            error = "line " + std::to_string(row.line) + ": id out of order, repeated or beyond the count";
            return false;
        }
        byId[id] = row;
    }
    sheet.rows.clear();
    // Missing ids become 24×12 rows of kind 'g' with the "filler" recipe and no arguments, so the
    // row list ends up holding exactly `count` rows in id order.
    for (int id = 0; id < sheet.count; ++id) {
        auto found = byId.find(id);
        if (found != byId.end()) {
            sheet.rows.push_back(found->second);
            continue;
        }
        SheetRow filler;
        filler.key = std::to_string(id);
        filler.width = 24;
        filler.height = 12;
        filler.image = sheet.fillerImage;
        filler.recipe = "filler";
        sheet.rows.push_back(filler);
    }
    return true;
}

} // namespace

// Returns the first image with this key. The pointer stays valid only while `images` is not
// changed.
const SheetImage* Sheet::FindImage(const std::string& key) const
{
    const auto found = std::find_if(images.begin(), images.end(), [&](const SheetImage& image) { return image.key == key; });
    return found == images.end() ? nullptr : &*found;
}

// Appends to `sheet` and never clears it. A line with five or more words whose second word is one
// character is read as a row; every other non-comment line is a header. Only a GUI sheet (with
// `gui` set) needs the filler image and has its rows completed.
bool ReadSheet(const std::string& utf8, Sheet& sheet, std::string& error)
{
    std::istringstream in(utf8);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty() || tokens[0].starts_with('#')) continue;
        // A row has at least an id, a kind letter, a size, an image and a
        // recipe; a header has two or four words ("count 6" is no row).
        const bool isRow = tokens.size() >= 5 && tokens[1].size() == 1;
        SheetRow row;
        row.line = lineNumber;
        if (isRow ? !ReadRow(tokens, row) : !ReadHeader(tokens, sheet)) {
            error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return false;
        }
        if (isRow) sheet.rows.push_back(row);
    }
    // This check runs after the whole file, so image lines may follow the rows that use them.
    for (const SheetRow& row : sheet.rows)
        if (!sheet.FindImage(row.image)) {
            error = "line " + std::to_string(row.line) + ": unknown image " + row.image;
            return false;
        }
    // A plain sprite set keeps its rows in file order, and their keys are not checked.
    if (sheet.gui.empty()) return true;
    if (!sheet.FindImage(sheet.fillerImage)) {
        error = "the filler image \"" + sheet.fillerImage + "\" is not declared";
        return false;
    }
    return CompleteGuiRows(sheet, error);
}

} // namespace QLN::DemoMaker
