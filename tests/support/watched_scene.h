// A scene a run makes through the real scene manager, found while it exists:
// the manager owns it, and the run looks at it between frames.
#pragma once

namespace QLN::Testing {

template <typename Scene>
class CWatchedScene : public Scene {
public:
    static inline CWatchedScene* current = nullptr;
    CWatchedScene() { current = this; }
    ~CWatchedScene() override
    {
        if (current == this) current = nullptr;
    }
};

} // namespace QLN::Testing
