#pragma once
// The coroutine support types under one name. Older standard libraries (libc++ before 14, which
// the WebAssembly toolchain ships) have them only in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Engine::Coro
#endif
