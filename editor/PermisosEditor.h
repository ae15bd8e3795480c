#pragma once

#include <string_view>

namespace talvora::editor {

// In configuration mode a command does not act: choosing it switches whether the student may use it.
// Only the commands that take the teacher around the window act: Exit and the panel's set switches.
bool ActuaEnConfiguracion(std::string_view accion);

} // namespace talvora::editor
