// A character's sheet, shared by the intermission's status screen and the
// map's unit detail: five framed sections (fund values, abilities, items,
// spirit commands with their SP costs, talents), each a fixed number of rows
// filled from one status.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "database/chara_status.h"
#include "framework/node.h"
#include "framework/windows/label_grid_window.h"
#include "framework/windows/stat_window.h"
#include "tactics/status/refreshing_panel.h"

namespace QLN {

// What a sheet shows: a status, and the trained abilities listed after its
// ability list. A battle unit's trained abilities are already merged into its
// ability list, so its owner passes none. A null status shows nothing.
struct StatusSheetSubject {
    const CCharaStatus* status = nullptr;
    const std::vector<CIdValue>* trainedTalents = nullptr;
};

// The rows of a section; rows after the last filled one are hidden.
class CStatusContent {
public:
    virtual ~CStatusContent() = default;
    virtual void Fill(const StatusSheetSubject& subject) = 0;
};

// Strength, magic, avoid, hit, defence, skill: the frame's names put avoid
// before hit.
class CFundValueList : public CStatNumberWindow, public CStatusContent {
public:
    void Fill(const StatusSheetSubject& subject) override;
};

// The ability list, then the trained abilities.
class CAbilityNameList : public CLabelGridWindow, public CStatusContent {
public:
    CAbilityNameList() : CLabelGridWindow(1) {}
    void Fill(const StatusSheetSubject& subject) override;
};

class CHeldItemList : public CLabelGridWindow, public CStatusContent {
public:
    void Fill(const StatusSheetSubject& subject) override;
};

// The spirit slots up to the first empty one, each with its SP cost.
class CSpiritCostList : public CLabelNumberGridWindow, public CStatusContent {
public:
    CSpiritCostList() : CLabelNumberGridWindow(1) {}
    void Fill(const StatusSheetSubject& subject) override;
};

// The innate talents of the character file.
class CTalentNameList : public CLabelGridWindow, public CStatusContent {
public:
    void Fill(const StatusSheetSubject& subject) override;
};

// A frame whose variant is the section's kind, and the kind's content. It
// only draws: neither child is updated.
class CStatusSection : public CCompositeNode {
public:
    enum Kind { KindFundValues, KindAbilities, KindItems, KindSpirits, KindTalents, KindCount };

    explicit CStatusSection(int kind);
    void OnInit(CSceneContext& context) override;
    // Fills the content from the sheet's subject.
    void Reset(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

    CNode& GetContent() { return *content_; }

private:
    CStatWindow frame_;
    std::unique_ptr<CNode> content_;
    CStatusContent* rows_ = nullptr;
};

// StateRefresh refills the sheet at its next update.
class CStatusSheet : public CRefreshingPanel<CCompositeNode> {
public:
    CStatusSheet();
    void OnInit(CSceneContext& context) override;
    // Asks the owner for the subject and refills the five sections; hidden
    // without a subject.
    void Reset(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

    const StatusSheetSubject& GetSubject() const { return subject_; }
    CStatusSection& GetSection(int kind) { return *sections_[kind]; }

protected:
    // The status to show now; the base sheet shows nothing.
    virtual StatusSheetSubject FindSubject(CSceneContext& context) { return {}; }

private:
    std::array<std::unique_ptr<CStatusSection>, CStatusSection::KindCount> sections_;
    StatusSheetSubject subject_;
};

} // namespace QLN
