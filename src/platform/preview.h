#pragma once
// The preview (tarvex --dry-run): the run as it would go, with every change
// it makes to the drives held in a view of them that lives in memory and
// ends with the process. The run reads back what it wrote, finds the names
// it created, renamed and erased as it left them, and prints what it would
// print; the disk stays as it was. Syncs do nothing, and an undo takes
// nothing back (there is nothing on the disk to take back). The lock of the
// system directory is taken as usual, so a preview reports a run in
// progress as the run would, and holds a run off while it looks.
namespace tarvex {

// From now on, for the rest of the process, the run works on the view.
// False where the host keeps no such view (the Windows build, so far).
bool startPreview();

}  // namespace tarvex
