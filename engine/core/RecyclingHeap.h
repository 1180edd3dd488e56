#pragma once
#include <cstddef>

namespace Engine {

/// Heap memory for the libraries behind the servers (Bullet, SQLite), which allocate and free as
/// bodies join and leave and as transactions run. Blocks come in power-of-two sizes, and a block
/// given back is kept for the next request of its size instead of going back to the C heap: once
/// play has used as much as it ever needs at once, it allocates nothing more. Blocks are aligned
/// to 16 bytes; requests above 1 MiB go straight to the C heap. Safe to use from any thread.
namespace RecyclingHeap {

constexpr std::size_t kAlignment = 16;

/// A block of at least `size` bytes (never nullptr for size 0); nullptr when memory runs out.
void* Allocate(std::size_t size);
/// Gives back a block from Allocate or Resize; nullptr is ignored.
void Release(void* block);
/// The block's usable size, at least what was asked for.
std::size_t UsableSize(const void* block);
/// The block moved to one of at least `size` bytes, contents kept; nullptr (and the old block
/// kept) when memory runs out.
void* Resize(void* block, std::size_t size);

}  // namespace RecyclingHeap

}  // namespace Engine
