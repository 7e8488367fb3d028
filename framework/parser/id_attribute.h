// An attribute that names an entry of an id list (or a keyword of the
// configuration table). The grammar gets the entry's number, -1 for a name
// the list lacks; such a name is noted with where it stands, and the loader
// tells of each by line once the parse is over, so that an entry a damaged
// list dropped is not skipped in silence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/name_table.h"
#include "framework/parser/data_grammar.h"

namespace QLN::Parser {

// The names a file gave that their lists lack, in text order.
class CUnknownIds {
public:
    void Note(Iterator at, const char* kind, std::string name) { m_ids.push_back({at, kind, std::move(name)}); }
    // One line each: "line N names an unknown KIND: NAME".
    void Log(const std::string& fileName, const DataText& text) const;

private:
    struct UnknownId {
        Iterator at;
        const char* kind;
        std::string name;
    };
    std::vector<UnknownId> m_ids;
};

// What a file writes where an id may be none (a weapon shown without a
// battle demo): it gives -1 without a word.
inline constexpr std::string_view NoneName = "NONE";

namespace detail {

// Looks a name up and notes it when the table lacks it.
struct NameLookup {
    const CNameTable* table;
    const char* kind;
    CUnknownIds* unknown;
    bool noneAllowed;

    int Resolve(Iterator at, const std::string& name) const
    {
        const int id = table->Find(name);
        if (id < 0 && !(noneAllowed && name == NoneName)) unknown->Note(at, kind, name);
        return id;
    }
};

// The value is the name's id.
template <typename TextRule>
struct NamedIdValue {
    using value_type = int;
    NameLookup lookup;
    template <typename ScannerT>
    bool Parse(const ScannerT& scan, value_type& value) const
    {
        std::string name;
        const Iterator start = scan.first;
        if (!TextRule::Parse(scan, name)) return false;
        value = lookup.Resolve(start, name);
        return true;
    }
};

// The value is the name as written, for a record that resolves it later.
template <typename TextRule>
struct KnownNameValue {
    using value_type = std::string;
    NameLookup lookup;
    template <typename ScannerT>
    bool Parse(const ScannerT& scan, value_type& value) const
    {
        const Iterator start = scan.first;
        if (!TextRule::Parse(scan, value)) return false;
        lookup.Resolve(start, value);
        return true;
    }
};

using IdAttributeParser = attribute_parser<NamedIdValue<TextValue>>;

} // namespace detail

// A name as written and where it stands, for a name only the element's other
// values can resolve (a face's expression) or that the element's compile
// tells of.
struct PlacedName {
    Iterator at = nullptr;
    std::string name;
};

namespace detail {

struct PlacedNameValue {
    using value_type = PlacedName;
    template <typename ScannerT>
    static bool Parse(const ScannerT& scan, value_type& value)
    {
        value.at = scan.first;
        return BlanklessTextValue::Parse(scan, value.name);
    }
};

} // namespace detail

// A blankless name whose action gets it with its place.
inline detail::attribute_parser<detail::PlacedNameValue> BlanklessPlacedNameAttribute(const char* name)
{
    return {name, detail::PlacedNameValue{}};
}

// `IdAttribute("id", WeaponIdNames, "weapon", unknown)[action]` calls
// action(int). The table and the list must outlive the grammar.
inline detail::IdAttributeParser IdAttribute(const char* name, const CNameTable& table, const char* kind,
                                             CUnknownIds& unknown)
{
    return {name, {{&table, kind, &unknown, false}}};
}

// The same for an id that may be none, written NoneName.
inline detail::IdAttributeParser IdOrNoneAttribute(const char* name, const CNameTable& table, const char* kind,
                                                   CUnknownIds& unknown)
{
    return {name, {{&table, kind, &unknown, true}}};
}

// The same for a name whose white space and comments are dropped.
inline detail::attribute_parser<detail::NamedIdValue<detail::BlanklessTextValue>> BlanklessIdAttribute(
    const char* name, const CNameTable& table, const char* kind, CUnknownIds& unknown)
{
    return {name, {{&table, kind, &unknown, false}}};
}

// A blankless name checked against the table, whose action gets the name.
inline detail::attribute_parser<detail::KnownNameValue<detail::BlanklessTextValue>> BlanklessKnownNameAttribute(
    const char* name, const CNameTable& table, const char* kind, CUnknownIds& unknown)
{
    return {name, {{&table, kind, &unknown, false}}};
}

// Reads and parses a file whose grammar is built from its target and a list
// of unknown ids, then tells of each unknown name.
template <typename Grammar, typename Target>
void LoadDataFileNamingIds(const std::string& fileName, Target& target)
{
    const DataText text = ReadDataText(fileName);
    CUnknownIds unknown;
    ParseReadText(fileName, text, Grammar(target, unknown));
    unknown.Log(fileName, text);
}

} // namespace QLN::Parser
