/*
 * Performs a three-way merge of configurations: whatever ours left equal to base takes the state
 * in theirs, and whatever ours changed wins. Folders are matched by zavoId and merged as whole
 * records, while printer choices are merged recursively by key.
 */
#include "models/app_config_file.h"

namespace zavo {

namespace {

const Folder *findFolder(const QList<Folder> &folders, const QString &zavoId)
{
    for (const Folder &folder : folders)
        if (folder.zavoId == zavoId)
            return &folder;
    return nullptr;
}

// False also for a folder base does not have, so one we added counts as our edit.
bool unchanged(const Folder &folder, const QList<Folder> &base)
{
    const Folder *before = findFolder(base, folder.zavoId);
    return before && *before == folder;
}

// Our folders in our order, each as the other writer left it when we did
// not touch it, then the folders the other writer added.
QList<Folder> mergeFolders(const QList<Folder> &base,
                           const QList<Folder> &ours,
                           const QList<Folder> &theirs)
{
    QList<Folder> merged;
    for (const Folder &folder : ours) {
        if (!unchanged(folder, base)) {
            merged.append(folder);
            continue;
        }
        // Untouched by us: take their version, or drop the folder if they removed it.
        if (const Folder *kept = findFolder(theirs, folder.zavoId))
            merged.append(*kept);
    }
    // A folder found in base but not in ours was removed by us and stays removed, even if theirs
    // still lists it. With base A, B, ours A and theirs A, B, C the result is A, C.
    for (const Folder &folder : theirs)
        if (!findFolder(base, folder.zavoId) && !findFolder(ours, folder.zavoId))
            merged.append(folder);
    return merged;
}

// Key by key, down to where either side holds something other than an object.
QJsonValue mergeJson(const QJsonValue &base, const QJsonValue &ours, const QJsonValue &theirs)
{
    // Covers absent keys too: if we did not touch a key they removed, their undefined is returned
    // and the caller drops it.
    if (ours == base)
        return theirs;
    if (!base.isObject() || !ours.isObject() || !theirs.isObject())
        return ours;
    const QJsonObject before = base.toObject();
    const QJsonObject mine = ours.toObject();
    QJsonObject merged = theirs.toObject();
    // Keys found only in theirs need no visit, since merged starts as their object. With base
    // {a:1, b:1}, ours {a:2, b:1} and theirs {a:1, b:3, c:4} the result is {a:2, b:3, c:4}.
    QStringList keys = before.keys() + mine.keys();
    keys.removeDuplicates();
    for (const QString &key : keys) {
        const QJsonValue value = mergeJson(before.value(key), mine.value(key), merged.value(key));
        // Undefined means the key is gone on the winning side, such as one we deleted.
        if (value.isUndefined())
            merged.remove(key);
        else
            merged.insert(key, value);
    }
    return merged;
}

} // namespace

AppConfigFile mergeEdits(const AppConfigFile &base,
                         const AppConfigFile &ours,
                         const AppConfigFile &theirs)
{
    // Starting from ours keeps every field not merged below, such as applicationName.
    AppConfigFile merged = ours;
    merged.folders = mergeFolders(base.folders, ours.folders, theirs.folders);
    if (ours.lastFolderSelected == base.lastFolderSelected)
        merged.lastFolderSelected = theirs.lastFolderSelected;
    merged.printerConfigurations = mergeJson(base.printerConfigurations,
                                             ours.printerConfigurations,
                                             theirs.printerConfigurations)
                                       .toObject();
    return merged;
}

} // namespace zavo
