#pragma once
// Hints to the processor to bring an object into its caches before it is used. They change no
// result; they let the memory accesses of independent work overlap.

namespace orvcalc {

template <class T>
inline void prefetchToRead(const T& object)
{
    __builtin_prefetch(&object, 0);
}

template <class T>
inline void prefetchToWrite(const T& object)
{
    __builtin_prefetch(&object, 1);
}

} // namespace orvcalc
