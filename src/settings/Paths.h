#pragma once

#include <string>
#include <string_view>

namespace vexmora {

// The folder of the running program file, without a trailing '/'; empty when the system does not
// say where the program is.
std::string ProgramFolder();

// path resolved against folder: an absolute path comes back unchanged; a relative one is appended
// to the folder, whose doubled separators are merged ("/play//tiles" and "sounds/ding.wav" give
// "/play/tiles/sounds/ding.wav"). Backslashes in a relative path count as separators, because
// settings files written on Windows hold paths such as "sounds\ding.wav".
std::string MakeAbsolutePath(std::string_view folder, std::string_view path);

}  // namespace vexmora
