// The window dump extended by the map panels' own nodes: pip rows with their
// pips, label rows with their labels, nested panels with their children.
#pragma once

#include <string>

#include "tactics/panels/label_row.h"
#include "tactics/panels/sprite_row.h"
#include "tests/framework/windows/window_dump.h"

namespace QLN::SLG::Testing {

class PanelDump : public WindowTest::WindowDump {
protected:
    void Node(const std::string& name, CNode& node, int depth) override
    {
        if (auto* row = dynamic_cast<CSpriteRow*>(&node)) {
            Line(depth, name, "sprite-row", "-", node);
            for (size_t pip = 0; pip < row->GetPips().size(); ++pip)
                WindowDump::Node("pip " + std::to_string(pip), *row->GetPips()[pip], depth + 1);
            return;
        }
        if (auto* labels = dynamic_cast<CLabelRow*>(&node)) {
            Line(depth, name, "label-row", "-", node, "state " + std::to_string(node.GetState()));
            for (int label = 0; label < labels->CountLabels(); ++label)
                Label("label " + std::to_string(label), labels->GetLabel(label), depth + 1);
            return;
        }
        if (auto* panel = dynamic_cast<CNodeList*>(&node)) {
            Line(depth, name, "panel", "-", node, "state " + std::to_string(node.GetState()));
            return Children(*panel, depth + 1);
        }
        WindowDump::Node(name, node, depth);
    }
};

} // namespace QLN::SLG::Testing
