// The item: one usable item that restores the whole HP.
#include "database/item_registry.h"

#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int FullHealItem = 0;

class CFullHealItem : public CEffect {
public:
    // GetHp is hp less consumption.hp, so clearing the damage restores the whole HP; the argument
    // is ignored.
    void Apply(CUnitStatus& target, int) const override { target.consumption.hp = 0; }
    // Any unit may use it at any time.
    bool CanUse(const CBattleUnitView&, int, CBattleView&, bool) const override { return true; }
};

} // namespace

const std::map<int, std::string> ItemNameTable{{-1, Sjis("--------")}, {FullHealItem, Sjis("カリン豆")}};

void CItemRegistry::Build()
{
    Clear();
    Add(FullHealItem, std::make_shared<CFullHealItem>());
}

int CItemRegistry::GetItemKind(int itemId)
{
    // Only id 0 is Usable; -1 and every other id answer Unknown.
    return itemId == FullHealItem ? Usable : Unknown;
}

} // namespace QLN
