#pragma once

namespace zavo::server {

// Keeps the memory a busy server frees for its next requests instead of
// handing it back to the system and faulting it in again: each SQLite
// connection refills its page cache after every write of another one, and
// a page of documents is a large transient reply. The heaps are as many as
// the requests run at once (`turns`) and a few, not eight per processor: a burst of
// many threads would leave what it kept (cached documents) scattered over
// that many heaps, each page of them held. Call once, before serving.
void keepFreedMemoryForReuse(int turns);

// Hands the free memory of every thread's heap back to the system. Each
// connection runs on a thread of its own heap, which keeps what its largest
// answer needed: after such answers, kept on many threads, the process would
// hold many times its working size.
void handBackFreedMemory();

} // namespace zavo::server
