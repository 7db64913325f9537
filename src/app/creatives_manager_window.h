#pragma once
// The developer menu's window, "Creatives Manager", drawn with Dear ImGui whenever the active
// scene holds a DebugMenuScript (game/ui/debug_menu.h does what its controls ask), and the local
// publisher's cohort menu that its cohort button opens.
namespace bb {

class DevGui;
class Engine;

/// Registers both windows with the developer interface.
void addCreativesManagerWindow(Engine& engine, DevGui& dev);

} // namespace bb
