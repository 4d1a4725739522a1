#pragma once
// How the process heap treats big blocks: the program holds big pixel buffers (pictures, copies
// of textures, frames) for a while and lets them go at scene changes.

namespace engine {

// Big blocks go straight to the system and back to it when freed. The C library would otherwise
// raise its threshold after the first such free and carve later big blocks out of the heap,
// where a freed one under a live one stays resident. Once per process; a no-op where the C
// library offers no such setting.
void KeepBigBlocksApart();

// Hands the heap's free pages back to the system: after a scene change the old scene's small
// blocks are free but still resident, and the next scene need not land on the same pages.
void GiveBackFreePages();

} // namespace engine
