#pragma once
// Folder operations shared by the record, shipment and carton lists.
#include <string>
#include <vector>

namespace tov {

// The items of a record list: every file of `dir` and its sub-folders whose
// extension is exactly `ext` (case included), as its path below `dir`
// without the extension ("sub/ID" for a file in a sub-folder). Names shorter
// than two characters are left out. Symbolic links are never followed.
std::vector<std::string> listRecordItems(const std::string& dir, const std::string& ext);

// Deletes every file of `dir` and its sub-folders (sub-folders stay),
// showing "Can not delete file" for each one that cannot be deleted and
// going on. Symbolic links are left alone and never followed.
void deleteAllFiles(const std::string& dir);

}  // namespace tov
