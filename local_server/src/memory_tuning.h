#pragma once

namespace zavo::server {

// Keeps the memory a busy server frees for its next requests instead of
// handing it back to the system and faulting it in again: each SQLite
// connection refills its page cache after every write of another one, and
// a page of documents is a large transient reply. Call once, before serving.
void keepFreedMemoryForReuse();

} // namespace zavo::server
