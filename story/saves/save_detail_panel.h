// The save screen's detail panel: the chapter number and title of the slot
// under the mouse, and the figure of that campaign's ace, loaded once per
// character into the panel's own symbol library.
#pragma once

#include "framework/movie/symbol_library.h"
#include "framework/node.h"

namespace QLN {

class CSaveDetailPanel : public CNodeList {
public:
    enum Key { FrameKey = 0, ChapterKey = 1, TitleKey = 2, FigureKey = 3, FigureFrameKey = 4 };

    void Build(CSceneContext& context);
    // Fills the panel from variable 1's summary in the save screen's context;
    // without one only the frames show.
    void Reset(CSceneContext& context) override;

private:
    // Shows the character's figure, loading it when another one is shown; an
    // unknown character or a figure that does not load hides it.
    void ShowFigure(CSceneContext& context, int characterId);
    void ShowDetails(bool shown);

    int figureCharacter_ = -1;
    CSymbolLibrary figures_;
};

} // namespace QLN
