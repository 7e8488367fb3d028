// The battle bot's hint file against the demo's stage files: every stage it
// names exists, every unit and target it names is one of that stage's
// units, and every spirit command it asks for is one the unit's character
// learns. A typo is refused here instead of surfacing as a stuck bot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/data/demo_folders.h"
#include "tests/tactics/bot/battle_hints.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;
using SLG::Testing::BattleHint;
using SLG::Testing::HintFile;

// Reads the whole file byte for byte, so line ends reach the text search unchanged.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of the attribute after `from` in the text; empty when missing.
std::string Attribute(const std::string& text, size_t from, const std::string& name)
{
    // Returns the first match at or after from, even if it sits in a later element: for name
    // "chara" found at 10, the value starts at 10 + 5 + 2 = 17 and runs to the next quote.
    const size_t at = text.find(name + "=\"", from);
    if (at == std::string::npos) return {};
    const size_t value = at + name.size() + 2;
    return text.substr(value, text.find('"', value) - value);
}

// Checks hints by plain text search over the raw stage files and chara.xml, without parsing them
// as XML.
class CDemoStages {
public:
    explicit CDemoStages(const fs::path& tree) : charaText_(ReadText(tree / "data1" / "chara" / "chara.xml"))
    {
        for (const auto& entry : fs::directory_iterator(tree / "data1" / "stage")) {
            std::string text = ReadText(entry.path());
            // Each stage is keyed by the value of the first `<factory id="` in its file; a file
            // without one lands under the empty key, and a repeated id keeps whichever file the
            // directory listing gives last.
            stages_[Attribute(text, 0, "<factory id")] = std::move(text);
        }
    }

    // What is wrong with the hints: one line per fault.
    std::vector<std::string> Lint(const HintFile& hints) const
    {
        std::vector<std::string> faults;
        for (const auto& stage : hints.stages) {
            // Stage names in the hint file must equal a factory id exactly.
            const auto found = stages_.find(stage.stage);
            if (found == stages_.end()) {
                faults.push_back("no stage " + stage.stage);
                continue;
            }
            for (const BattleHint& hint : stage.hints) CheckHint(stage.stage, found->second, hint, faults);
        }
        return faults;
    }

private:
    void CheckHint(const std::string& stage, const std::string& text, const BattleHint& hint,
                   std::vector<std::string>& faults) const
    {
        const std::string where = stage + " line " + std::to_string(hint.line) + ": ";
        std::vector<std::string> names = hint.targets;
        // The acting unit is checked the same way as its targets.
        if (!hint.unit.empty()) names.push_back(hint.unit);
        for (const std::string& name : names) {
            // "hurt" passes without a unit, and a unit counts only when the stage writes exactly
            // `<map slg="NAME"/>`, with no other spacing or attributes.
            if (name != "hurt" && text.find("<map slg=\"" + name + "\"/>") == std::string::npos)
                faults.push_back(where + "no unit " + name);
        }
        // Only spirit hints go on to the learning check.
        if (hint.kind != SLG::Testing::HintKind::Spirit) return;
        const size_t added = text.find("<addchara slg=\"" + hint.unit + "\"");
        // With no addchara for the unit, chara stays empty and Learns refuses it, so the fault
        // reads "learns no".
        const std::string chara = added == std::string::npos ? "" : Attribute(text, added, "chara");
        if (!Learns(chara, hint.keyword)) faults.push_back(where + hint.unit + " learns no " + hint.keyword);
    }

    bool Learns(const std::string& chara, const std::string& keyword) const
    {
        // The empty-name test comes after the search, so an empty chara still makes one search but
        // is refused all the same.
        const size_t start = charaText_.find("<character id=\"" + chara + "\">");
        if (chara.empty() || start == std::string::npos) return false;
        // The block runs from the character's opening tag to the next closing tag, so only that
        // character's spirit elements are compared.
        const std::string block = charaText_.substr(start, charaText_.find("</character>", start) - start);
        // Moving on from at + 1 finds the next spirit element and does not match the same one
        // again.
        for (size_t at = block.find("<spirit "); at != std::string::npos; at = block.find("<spirit ", at + 1))
            if (Attribute(block, at, "id") == keyword) return true;
        return false;
    }

    std::string charaText_;
    std::map<std::string, std::string> stages_;
};

TEST(DemoHintsLint, TheHintFileNamesOnlyWhatItsStagesHold)
{
    const SLG::Testing::HintParse parse = SLG::Testing::ReadHintFile();
    ASSERT_EQ(parse.error, "");
    // The real hint file must yield no faults against the loose tree's stages.
    EXPECT_EQ(CDemoStages(DemoData::TreeFolder(DemoData::LooseTree)).Lint(parse.file), std::vector<std::string>{});
}

TEST(DemoHintsLint, RefusesNamesTheStagesLack)
{
    struct Case {
        const char* hints;
        const char* fault;
    } const cases[] = {
        {"stage X_09\ncareful\n", "no stage X_09"},
        {"stage C_01\nhold R2\n", "C_01 line 2: no unit R2"},
        {"stage T_03\npair ISOLD WOLIS\n", "T_03 line 2: no unit WOLIS"},
        {"stage H_02\nspirit LIMERA SUPPLY hurt\n", "H_02 line 2: LIMERA learns no SUPPLY"},
    };
    // Each case must yield exactly its one fault, with nothing else reported.
    const CDemoStages stages(DemoData::TreeFolder(DemoData::LooseTree));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hints);
        const SLG::Testing::HintParse parse = SLG::Testing::ParseHints(c.hints);
        ASSERT_EQ(parse.error, "");
        EXPECT_EQ(stages.Lint(parse.file), std::vector<std::string>{c.fault});
    }
}

} // namespace
} // namespace QLN
