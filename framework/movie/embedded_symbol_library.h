// CEmbeddedSymbolLibrary: the symbol library that a scene or the battle
// state holds by value. It differs from CSymbolLibrary only in how it goes:
// with its owner, never on its own, so it cannot be made with new.
#pragma once

#include <cstddef>

#include "framework/movie/symbol_library.h"

namespace QLN {

class CEmbeddedSymbolLibrary final : public CSymbolLibrary {
public:
    CEmbeddedSymbolLibrary() = default;
    ~CEmbeddedSymbolLibrary() override = default;

    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;
};

} // namespace QLN
