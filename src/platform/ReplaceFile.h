#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vexmora {

// Writes all of `data` to the open file `fd`, going on after interruptions; false on a write error.
bool WriteAll(int fd, std::string_view data);

// Replaces the file at `path` in one step. `fill` writes the new contents into a temporary file in
// the same folder, which is synced and renamed over the old file, so a crash, a full disk or a
// failing `fill` leaves the old file as it was and no temporary file behind. A symbolic link is
// followed, so the file it points to is replaced, not the link. The new file keeps the old one's
// permissions (rw-r--r-- when there was none); a file the user made read-only is left alone and
// the call fails, as writing into it in place would. The folder must exist.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill);

}  // namespace vexmora
