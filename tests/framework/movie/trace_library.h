// A symbol library whose graphics are trace nodes: each logs its updates
// and, when drawn, its composed transform, so clip tests read frame by frame
// what the player would see.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "framework/movie/symbol_library.h"

namespace QLN::test {

class CTraceNode : public CNode {
public:
    CTraceNode(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}

    void Update(CSceneContext&) override { log_ += " u:" + name_; }
    void Draw(CSceneContext&) override
    {
        const CTransform t = GetTransform(true);
        std::ostringstream text;
        text << " d:" << name_ << "(" << t.x << "," << t.y << "," << t.alpha << "," << t.scaleX << "," << t.scaleY
             << "," << t.angle << ")";
        log_ += text.str();
    }

private:
    std::string name_;
    std::string& log_;
};

class CTraceLibrary : public CSymbolLibrary {
public:
    explicit CTraceLibrary(std::string& log) : log_(log) {}

    // Graphics become trace nodes named "g<id>".
    std::unique_ptr<CNode> CreateSymbol(int id) override
    {
        if (dynamic_cast<const CGraphicRecord*>(FindSymbol(id)))
            return std::make_unique<CTraceNode>("g" + std::to_string(id), log_);
        return CSymbolLibrary::CreateSymbol(id);
    }

private:
    std::string& log_;
};

} // namespace QLN::test
