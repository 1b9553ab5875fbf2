#pragma once
// Small helpers shared by the record database handlers.
#include <string>
#include <vector>

#include "platform/controls.h"

namespace tov {

class IniFile;

namespace records {

// Replaces the items of `list` by `items` (sorted lists sort them).
void fill(ListBox& list, const std::vector<std::string>& items);
// Copies the item texts of one list into another.
void copyItems(const ListBox& from, ListBox& to);
// Writes a record file back; a failure shows "Can not save file" and the
// path (unless `tell` is false), and gives false.
bool saveIni(IniFile& ini, bool tell = true);
// Whether a save over `path` replaces something: a record file or a link.
bool existsForSave(const std::string& path);
// n with at least `digits` digits ("Sample-001", "Item-B01").
std::string padded(int n, int digits);

}  // namespace records
}  // namespace tov
