// Fixed groups of values that one side hands another on the value stack: a
// struct of ints whose members, in the order they are declared, are the
// order pushed; the taker gets them back in reverse. Push, emit and take all
// come from that one declaration, so the order is written once, and a
// caller that fills the struct with designated initialisers cannot put a
// value in the wrong place without the compiler saying so.
#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/script/call_command.h"
#include "framework/script/command.h"

namespace QLN {
namespace ValueTupleDetail {

// Stands for any int member when counting the members a struct takes.
struct AnyInt {
    operator int() const { return 0; }
};

template <typename Tuple, std::size_t... Index>
constexpr bool TakesInitialisers(std::index_sequence<Index...>)
{
    return requires { Tuple{(static_cast<void>(Index), AnyInt{})...}; };
}

// The number of members: the most initialisers the struct accepts.
template <typename Tuple, std::size_t Count = 0>
constexpr std::size_t MemberCount()
{
    if constexpr (TakesInitialisers<Tuple>(std::make_index_sequence<Count + 1>{})) {
        return MemberCount<Tuple, Count + 1>();
    } else {
        return Count;
    }
}

inline constexpr std::size_t MostMembers = 6;

// References to the members in declaration order.
template <typename Tuple>
auto TieMembers(Tuple& values)
{
    using Plain = std::remove_const_t<Tuple>;
    static_assert(std::is_aggregate_v<Plain>, "a value tuple is a plain struct of ints");
    constexpr std::size_t count = MemberCount<Plain>();
    static_assert(count >= 1 && count <= MostMembers, "a value tuple has one to six members");
    if constexpr (count == 1) {
        auto& [a] = values;
        return std::tie(a);
    } else if constexpr (count == 2) {
        auto& [a, b] = values;
        return std::tie(a, b);
    } else if constexpr (count == 3) {
        auto& [a, b, c] = values;
        return std::tie(a, b, c);
    } else if constexpr (count == 4) {
        auto& [a, b, c, d] = values;
        return std::tie(a, b, c, d);
    } else if constexpr (count == 5) {
        auto& [a, b, c, d, e] = values;
        return std::tie(a, b, c, d, e);
    } else {
        auto& [a, b, c, d, e, f] = values;
        return std::tie(a, b, c, d, e, f);
    }
}

// Every member an int: the stack holds nothing else, and a bool or an enum
// would convert silently.
template <typename Tuple>
constexpr bool AllInts()
{
    using Members = decltype(TieMembers(std::declval<Tuple&>()));
    return []<std::size_t... Index>(std::index_sequence<Index...>) {
        return (std::is_same_v<std::tuple_element_t<Index, Members>, int&> && ...);
    }(std::make_index_sequence<std::tuple_size_v<Members>>{});
}

template <typename Tuple, typename Visit>
void ForEachPushed(const Tuple& values, Visit&& visit)
{
    static_assert(AllInts<Tuple>(), "every member of a value tuple is an int");
    std::apply([&](const auto&... value) { (visit(value), ...); }, TieMembers(values));
}

} // namespace ValueTupleDetail

// Pushes the members in declaration order.
template <typename Tuple>
void PushValues(const Tuple& values, CSceneContext& context)
{
    ValueTupleDetail::ForEachPushed(values, [&](int value) { context.PushValue(value); });
}

// Appends a PUSH of each member, in declaration order, to a script block.
template <typename Tuple>
void EmitValues(const Tuple& values, CCommandBlock& block)
{
    ValueTupleDetail::ForEachPushed(values,
                                    [&](int value) { block.AddCommand(std::make_unique<CPushCommand>(value)); });
}

// Pops the tuple: the last member first. A value missing from the stack
// reads 0, as every pop does.
template <typename Tuple>
Tuple TakeValues(CSceneContext& context)
{
    static_assert(ValueTupleDetail::AllInts<Tuple>(), "every member of a value tuple is an int");
    Tuple values{};
    auto members = ValueTupleDetail::TieMembers(values);
    constexpr std::size_t count = std::tuple_size_v<decltype(members)>;
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        ((std::get<count - 1 - Index>(members) = CCommand::TakeValue(context)), ...);
    }(std::make_index_sequence<count>{});
    return values;
}

} // namespace QLN
