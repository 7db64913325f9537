#pragma once

namespace bb {

/// Touches, once at launch, the heap that a level's first build grows into, and keeps it: that
/// build would otherwise take a page fault for every 4 KiB it first uses (a third of its time).
void warmHeap();

} // namespace bb
