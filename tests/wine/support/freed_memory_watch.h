#pragma once
// Tells whether anything wrote to memory after it was freed. While armed, every block that this
// program's `operator delete` gives back is filled with a pattern and kept aside instead of being
// freed; the check then finds each block as it was left. (This test program's new and delete are
// replaced for it; memory of other modules is not watched.)
namespace freed_memory {

void Arm();
// Stops watching and frees the blocks kept. True when none was written to since it was freed.
bool DisarmAndCheck();

}  // namespace freed_memory
