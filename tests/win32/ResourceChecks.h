// The host's strings, bitmaps and dialog templates, loaded as the module loads them.
#pragma once

namespace winhost {
void HostResources();
}  // namespace winhost
