#include "platform/app_startup.h"

#include <vector>

namespace QLN {
namespace {

// Made on first use: static initialisers of other files register into it.
std::vector<CAppStartup::Callback>& Callbacks()
{
    static std::vector<CAppStartup::Callback> callbacks;
    return callbacks;
}

} // namespace

void CAppStartup::Register(Callback callback) { Callbacks().push_back(callback); }

void CAppStartup::Init()
{
    for (Callback callback : Callbacks()) callback();
}

} // namespace QLN
