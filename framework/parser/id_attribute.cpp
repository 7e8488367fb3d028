/*
 * Reports each name a parse noted as absent from its list, in text order.
 */
#include "framework/parser/id_attribute.h"

namespace QLN::Parser {

void CUnknownIds::Log(const std::string& fileName, const DataText& text) const
{
    for (const UnknownId& id : m_ids)
        LogUnusableValue(fileName, text, id.at, std::string("names an unknown ") + id.kind + ": " + id.name);
}

} // namespace QLN::Parser
