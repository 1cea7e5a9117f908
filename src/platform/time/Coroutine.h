#pragma once
// The C++20 coroutine names in std, on every standard library we build with. libc++ 13 (the
// browser build's) has only the pre-standard <experimental/coroutine>: its names are brought
// into std, and clang's note that it is leaving that header behind is silenced, since the
// header is exactly what this library offers.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
