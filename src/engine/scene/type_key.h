#pragma once
// A key per C++ type that compares and hashes as a pointer. std::type_index compares type names
// with strcmp and hashes them byte by byte, and the scene looks its systems up for every
// renderer that is switched on or off: thousands of times in a level build.

namespace bb {

using TypeKey = const void*;

namespace detail {
template <class T> inline constexpr char kTypeKeyAnchor = 0;
} // namespace detail

/// The same address for T in every translation unit (an inline variable has one definition).
template <class T> constexpr TypeKey typeKey() { return &detail::kTypeKeyAnchor<T>; }

} // namespace bb
