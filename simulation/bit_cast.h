// A value's bits read as another type of the same size, as std::bit_cast
// reads them. The browser build's C++ library (emscripten 3.1.6's libc++)
// has no std::bit_cast; the compiler builtin it is made of is in every
// compiler that builds gravdemo.
#pragma once

namespace gravdemo {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
    return __builtin_bit_cast(To, from);
}

} // namespace gravdemo
