#pragma once
// Inside the platform layer: what each host does for itself when the layer
// starts (startPlatform, platform_start.cpp).

namespace tarvex::host {

// Sets the host's state record up anew for a run (the lock of the system
// directory stays), and takes the settings that are the host's own.
void startHostLayer();

}  // namespace tarvex::host
