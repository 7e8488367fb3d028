// How the suspend sequence reaches the scene that owns the battle: the map
// scene writes the campaign and the world to the suspend file.
#pragma once

namespace QLN::SLG {

class ISuspendFileWriter {
public:
    virtual ~ISuspendFileWriter() = default;
    // Writes "data.con"; false when it could not be written.
    virtual bool SaveSuspendFile() = 0;
};

} // namespace QLN::SLG
