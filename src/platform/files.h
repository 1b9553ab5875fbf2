#pragma once
// File and folder services for the program's data tree under the user's
// documents folder. Paths are UTF-8 std::string values with '/' separators.
// None of these functions throws for a file-system failure; they report it
// through their result.
#include <optional>
#include <string>
#include <vector>

namespace tov::files {

// True for a regular file. A symbolic link is never one of the program's
// files, so a link (even to a regular file) gives false.
bool fileExists(const std::string& path);

// True for a real directory; a symbolic link to a directory gives false.
bool directoryExists(const std::string& path);

// Creates the folder together with any missing parent. True if the path is a
// usable directory afterwards (an existing link to a directory counts, as the
// folders below it work through it). Never throws.
bool forceDirectories(const std::string& path);

// Removes a regular file. False when the path is missing, is not a regular
// file (a symbolic link is neither removed nor followed) or cannot be removed.
bool deleteFile(const std::string& path);

// The regular files in `dir` (and, when `recursive`, in its sub-folders) whose
// extension (the text from the last '.' of the name, compared exactly) equals
// `extension`; an empty `extension` takes every file. Symbolic links met during
// the walk, to files or to folders, are skipped entirely, so the walk never
// leaves `dir`. Unreadable folders yield nothing. The result holds full paths
// ("dir/sub/name.ext") sorted by byte order.
std::vector<std::string> listFiles(const std::string& dir, const std::string& extension,
                                   bool recursive = true);

// Replaces `path` with `bytes` without risking the earlier content: the bytes
// go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is then renamed over the target. On failure the temporary
// file is removed, the earlier file is left as it was, and the result is false.
// A write that a crash or a kill interrupts leaves its temporary file behind;
// every write first removes such leftovers of its folder
// (removeStaleTemporaryFiles). While it writes, the writer holds an exclusive
// lock on its temporary file, which tells it apart from a leftover (on a file
// system without locks it writes unlocked, and no leftover is removed there).
bool writeFileAtomic(const std::string& path, const std::string& bytes);

// Whether a file name has the shape of the atomic writer's temporary files:
// ".tovrena-save-", sixteen lower-case hex digits, ".tmp".
bool isOwnTemporaryName(const std::string& name);

// Removes the atomic writer's temporary files left in `dir` itself (not in
// its sub-folders) by writes that never finished: regular files of that name
// shape only (and those of earlier builds, ".tovtmp-" and hex digits, an
// hour old), never a link (nor what it points to) or a folder, and never a
// file that a write of this or another process is still writing. Returns the
// number removed.
int removeStaleTemporaryFiles(const std::string& dir);

// The whole content of a regular file, or nothing when it is missing, not a
// file or unreadable. A symbolic link is never read through, even when it
// points to a regular file: what it points to may lie outside the program's
// folders.
std::optional<std::string> readFile(const std::string& path);

// Whether a name typed by the user can be used as a file name relative to one
// of the program's folders: not empty, not absolute, no empty, "." or ".."
// segment, no control character (below 0x20, or 0x7F) and no backslash. With
// `allowSubfolders` false, '/' is refused as well. Blanks, apostrophes and
// double quotes are fine.
bool isSafeRelativeName(const std::string& name, bool allowSubfolders);

// The one way to turn a name typed by the user or stored in a file into a
// path below one of the program's folders: dir + "/" + name + ext when `name`
// passes isSafeRelativeName and no symbolic link (nor anything else that is
// not a real folder) stands on the way from `dir` to the file, else nothing.
// `dir` itself may be a link: a user who relocated one of the program's
// folders works through it. Sub-folders of the name that do not exist yet
// pass (a write there then fails on its own). The file itself may be a link;
// writes replace it and reads never go through it (see readFile).
std::optional<std::string> pathInside(const std::string& dir, const std::string& name,
                                      const std::string& ext, bool allowSubfolders = false);

// True when a symbolic link, dangling or not, stands at `path`. Saves treat
// one as an existing file (asking before they replace it), without reading
// through it.
bool linkExists(const std::string& path);

// The part after the last '/' (the whole path when it has none).
std::string extractFileName(const std::string& path);

// The path with the extension of its file name replaced by `ext`
// ("a/b.cg", ".co" -> "a/b.co"); an empty `ext` removes the extension. A name
// without extension gets `ext` appended.
std::string changeFileExt(const std::string& path, const std::string& ext);

// The extension of the file name: the text from its last '.' (".cg"), or ""
// when the file name has no '.'. A '.' in a folder name does not count.
std::string extractFileExt(const std::string& path);

}  // namespace tov::files
