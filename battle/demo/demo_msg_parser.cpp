// The grammar of battle-demo message files: the declaration, <demo_msg>,
// then <msglist name size [cond]> lists of <msg side chara face [mask]>
// lines whose text runs to </msg>.
#include <memory>
#include <string>

#include "battle/demo/demo_msg.h"
#include "database/face_map.h"
#include "database/game_database.h"
#include "framework/name_table.h"
#include "framework/parser/data_grammar.h"
#include "framework/parser/id_attribute.h"
#include "framework/script/script_keywords.h"

namespace QLN::Demo {
namespace {

// What the grammar's actions do to the table, in text order.
class CDemoMsgBuilder {
public:
    CDemoMsgBuilder(CDemoMsgTable& table, const CFaceMap& faces, Parser::CUnknownIds& unknownIds)
        : table_(table), faces_(faces), unknownIds_(unknownIds)
    {
    }

    Parser::CUnknownIds& UnknownIds() { return unknownIds_; }

    void StartRoot() { listCounter_ = 0; }

    void StartList(const std::string& name)
    {
        const int number = listCounter_++;
        const auto stored = table_.lists.try_emplace(number, std::make_unique<CDemoMsgList>()).first;
        table_.names.Add(name, number);
        list_ = stored->second.get();
    }

    void SetThreshold(int threshold) { list_->threshold = threshold; }

    void StartLine(Parser::Iterator at)
    {
        pending_ = CDemoMsg();
        lineStart_ = at;
    }
    void SetSide(int side) { pending_.side = side; }
    void SetChara(int chara) { pending_.chara = chara; }
    void SetExpression(const std::string& name) { expressionName_ = name; }
    void SetMask(int mask) { pending_.mask = mask != 0; }
    void SetText(const std::string& text) { pending_.text = text; }

    void EndLine()
    {
        // An unknown face is not asked for its expressions at all.
        const CFace* face = faces_.GetFace(pending_.chara);
        pending_.expression = face != nullptr ? face->expressionNames.Find(expressionName_) : -1;
        if (face != nullptr && pending_.expression < 0) unknownIds_.Note(lineStart_, "expression", expressionName_);
        list_->entries.push_back(std::make_unique<CDemoMsg>(pending_));
    }

private:
    CDemoMsgTable& table_;
    const CFaceMap& faces_;
    Parser::CUnknownIds& unknownIds_;
    int listCounter_ = 0;
    CDemoMsgList* list_ = nullptr;
    CDemoMsg pending_;
    Parser::Iterator lineStart_ = nullptr;
    std::string expressionName_;
};

class CDemoMsgParser : public Parser::classic::grammar<CDemoMsgParser> {
public:
    explicit CDemoMsgParser(CDemoMsgBuilder& builder) : m_builder(builder) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CDemoMsgParser& self)
        {
            using namespace Parser;
            using classic::str_p;
            CDemoMsgBuilder& builder = self.m_builder;
            const auto act = [&builder](auto method) {
                return [&builder, method](const auto&... values) { (builder.*method)(values...); };
            };
            const auto onEvent = [&builder](void (CDemoMsgBuilder::*method)()) {
                return [&builder, method](Iterator, Iterator) { (builder.*method)(); };
            };
            // The text's bytes from the first to the last one not skipped
            // before "</msg>": its ends trimmed, inner blanks kept.
            const auto setText = [&builder](Iterator first, Iterator last) { builder.SetText(std::string(first, last)); };

            const auto startLine = [&builder](Iterator first, Iterator) { builder.StartLine(first); };

            msg = str_p("<msg")[startLine]
                >> KeywordAttribute("side", self.m_sides)[act(&CDemoMsgBuilder::SetSide)]
                >> IdAttribute("chara", FaceNames, "face", builder.UnknownIds())[act(&CDemoMsgBuilder::SetChara)]
                >> TextAttribute("face")[act(&CDemoMsgBuilder::SetExpression)]
                >> !KeywordAttribute("mask", self.m_bools)[act(&CDemoMsgBuilder::SetMask)] >> ">"
                >> (*TextByte())[setText] >> str_p("</msg>")[onEvent(&CDemoMsgBuilder::EndLine)];
            msglist = str_p("<msglist") >> TextAttribute("name")[act(&CDemoMsgBuilder::StartList)]
                // `size` is only the author's count: the list holds the
                // lines the file gives, so a damaged count asks for nothing.
                // `cond` may be any int: one above 99, 2147483647 too, keeps
                // the list out of the draw, to be found by its name only.
                >> IntAttribute("size") >> !IntAttribute("cond")[act(&CDemoMsgBuilder::SetThreshold)]
                >> ">" >> *msg >> "</msglist>";
            root = str_p("<demo_msg>")[onEvent(&CDemoMsgBuilder::StartRoot)] >> *msglist >> "</demo_msg>";
        }
        Parser::classic::rule<ScannerT> msg, msglist, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CDemoMsgBuilder& m_builder;
    const CSideSymbols m_sides;
    const CBoolKeywords m_bools;
};

} // namespace

void LoadDemoMsgFile(CDemoMsgTable& table, const std::string& fileName, const CFaceMap& faces)
{
    const Parser::DataText text = Parser::ReadDataText(fileName);
    Parser::CUnknownIds unknownIds;
    CDemoMsgBuilder builder(table, faces, unknownIds);
    Parser::ParseReadText(fileName, text, CDemoMsgParser(builder));
    unknownIds.Log(fileName, text);
}

void LoadDemoMsgFile(CDemoMsgTable& table, const std::string& fileName, CSceneContext& context)
{
    LoadDemoMsgFile(table, fileName, GetGameDatabase(context).faces);
}

} // namespace QLN::Demo
