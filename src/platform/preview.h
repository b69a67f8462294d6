#pragma once
// The preview (tarvex --dry-run): the run as it would go, with every change
// it makes to the drives held in a view of them that lives in memory and
// ends with the process. The run reads back what it wrote, finds the names
// it created, renamed and erased as it left them, and prints what it would
// print; the disk stays as it was. Syncs do nothing, and an undo takes
// nothing back (there is nothing on the disk to take back). A run in
// progress on the system directory shows as it shows to a run: the POSIX
// host takes its lock as usual (which writes nothing), the Windows host
// only looks whether the lock file is held, and shows one in the view.
namespace tarvex {

// From now on, for the rest of the process, the run works on the view.
void startPreview();

}  // namespace tarvex
