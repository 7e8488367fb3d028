// The start-up callbacks: a piece of the program that must see the process as
// it was started (its current folder) registers a callback from a static
// initialiser, and the program runs them all as it starts, before it sets
// its folders.
#pragma once

namespace QLN {

class CAppStartup {
public:
    using Callback = void (*)();

    static void Register(Callback callback);
    // Runs the registered callbacks in the order they were registered.
    static void Init();
};

} // namespace QLN
