#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vexmora {

// Writes all of `data` to the open file `fd`, going on after interruptions; false on a write error.
bool WriteAll(int fd, std::string_view data);

// How ReplaceFile wrote a file.
enum class ReplaceWay {
    // A temporary file renamed over the old one: the file is always the old or the new version.
    Replaced,
    // The folder takes no new files but the file itself is writable: the file was rewritten where
    // it is and synced.
    RewrittenInPlace,
};

// Replaces the file at `path` in one step. `fill` writes the new contents into a temporary file in
// the same folder, which is synced and renamed over the old file, so a crash, a full disk or a
// failing `fill` leaves the old file as it was and no temporary file behind. Temporary files of
// earlier saves that were killed midway are removed. A symbolic link is followed, even to a file
// that does not exist yet, so the file it points to is written, not the link. The new file keeps
// the old one's permissions (rw-r--r-- when there was none); a file the user made read-only is
// left alone and the call fails, as writing into it in place would. Only when the folder takes no
// new files while the file is writable is the file rewritten in place. The folder must exist.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill);
// The same, saying which way the file was written when it succeeds.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill, ReplaceWay& way);

// Removes from folder the temporary files that ReplaceFile calls killed midway left behind, for
// every file whose name isOurs accepts: only those no save is writing and that have not changed
// for a minute. ReplaceFile clears its own file's; a caller that writes files under new names
// each time (one per report) clears those of its earlier ones with this. POSIX only.
void RemoveStaleTemporaryFiles(const std::string& folder,
                               const std::function<bool(std::string_view name)>& isOurs);

}  // namespace vexmora
