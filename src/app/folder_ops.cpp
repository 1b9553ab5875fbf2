/*
 * Lists and clears data folders through the platform's recursive file listing, turning full paths
 * back into item names relative to the folder.
 */
#include "app/folder_ops.h"

#include "platform/application.h"
#include "platform/files.h"

namespace tov {

std::vector<std::string> listRecordItems(const std::string& dir, const std::string& ext) {
    std::vector<std::string> items;
    const std::string root = dir + "/";
    for (const std::string& full : files::listFiles(dir, ext, true)) {
        // The size test keeps both compares inside the string; for example, dir "/d", ext ".cn"
        // and "/d/sub/AB.cn" give item "sub/AB".
        if (full.size() < root.size() + ext.size() || full.compare(0, root.size(), root) != 0) continue;
        if (full.compare(full.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string item = full.substr(root.size(), full.size() - root.size() - ext.size());
        // A one-character name such as "/d/A.cn" is dropped, as is a bare ".cn".
        if (item.size() >= 2) items.push_back(std::move(item));
    }
    return items;
}

void deleteAllFiles(const std::string& dir) {
    for (const std::string& path : files::listFiles(dir, "", true))
        if (!files::deleteFile(path)) app().dialogs().showMessage("Can not delete file");
}

}  // namespace tov
