// The music list: a sound list streamed as music, with the table of its
// music names.
#pragma once

#include "framework/name_table.h"
#include "framework/sound/sound_list_loader.h"

namespace QLN {

class CBgmList : public CSoundListLoader {
public:
    CBgmList() : CSoundListLoader(SoundUse::Music) {}

    CNameTable& GetNames() { return names_; }

private:
    CNameTable names_;
};

} // namespace QLN
