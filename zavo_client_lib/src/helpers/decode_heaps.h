#pragma once

namespace zavo {

// Sets the allocator (no fast bins, fixed thresholds) so that the heaps of the
// threads that decode large pages hand their free pages back as the pages are
// freed (see decode_heaps.cpp). Called once, at the start of the application.
void keepDecodeHeapsSmall();

} // namespace zavo
