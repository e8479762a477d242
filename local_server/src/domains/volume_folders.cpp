/*
 * Turns the stored path of a "LOCAL" volume into a real folder on disk and reads files up to a
 * size limit. A path passes two tests: its text is checked first, then its links are resolved and
 * the result is compared with the root. Both are needed, since the text does not reveal a link,
 * and joining an absolute path would discard the root before any comparison. No state is kept: the
 * root is worked out again on each call. The reading function checks size only, so the place of a
 * file is for its caller to settle beforehand.
 */
#include "domains/volume_folders.h"

#include "json_values.h"
#include "server_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace zavo::server::volumes {

namespace {

// A missing or non-text member reads as "". A volume without a protocol is therefore refused as
// not "LOCAL", and one without a path stands for the root itself.
std::string textOf(const json &volume, const char *key)
{
    return volume.contains(key) && memberOf(volume, key).is_string()
               ? memberOf(volume, key).get<std::string>()
               : "";
}

ApiError outsideRoot()
{
    return ApiError(400,
                    "INVALID_PATH",
                    "The path must stay inside the volume.",
                    "Le chemin doit rester dans le volume.");
}

std::filesystem::path defaultRoot()
{
    return std::filesystem::temp_directory_path() / "zavo-volumes";
}

// Made when missing; kept only as a folder of this server's user that no
// one else may write (a link of that name is not).
bool isPrivateFolder(const std::filesystem::path &path)
{
    ::mkdir(path.c_str(), 0700);
    // The result of mkdir is not looked at, since it also fails when the folder already exists;
    // what lstat finds decides.
    struct stat status{};
    // lstat describes a link itself rather than its target, so a link fails the folder test. Mode
    // 0755 passes, while 0775 fails on the group's write bit.
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

ApiError sharedRoot(const std::filesystem::path &path)
{
    return ApiError(400,
                    "VOLUME_ROOT_NOT_PRIVATE",
                    "The volumes' folder " + path.string()
                        + " belongs to another user of this machine, or others may write in it: "
                          "its files are not read. Start the server with --volume-root naming a "
                          "folder of its own.",
                    "Le dossier des volumes " + path.string()
                        + " appartient à un autre utilisateur de cette machine, ou d'autres peuvent "
                          "y écrire : ses fichiers ne sont pas lus. Démarrez le serveur avec "
                          "--volume-root désignant un dossier qui lui est propre.");
}

} // namespace

std::optional<std::filesystem::path> root(const ServerState &state)
{
    // A root given in the options is used as it stands; only the fallback folder is created and
    // tested.
    if (!state.options.volumeRoot.empty())
        return std::filesystem::path(state.options.volumeRoot);
    const std::filesystem::path path = defaultRoot();
    if (!isPrivateFolder(path))
        return std::nullopt;
    return path;
}

bool isConfinedPath(const std::string &path)
{
    // System calls stop at a NUL byte, so the path opened could differ from the one tested.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
        return false;
    const std::filesystem::path p(path);
    if (p.has_root_name() || p.has_root_directory())
        return false;
    // Whole components are compared: "a..b" is accepted, while "a/../b" is refused even though it
    // would stay inside. An empty path passes and means the starting folder.
    for (const auto &part : p)
        if (part == "..")
            return false;
    return true;
}

std::optional<std::filesystem::path> placeUnderRoot(const ServerState &state,
                                                    const std::filesystem::path &path)
{
    const std::optional<std::filesystem::path> volumes = root(state);
    if (!volumes)
        return std::nullopt;
    std::error_code error;
    // The root is resolved too, or a root reached through a link would never match the resolved
    // path. The weak form accepts a path whose last parts do not exist yet.
    const std::filesystem::path top = std::filesystem::weakly_canonical(*volumes, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path place = std::filesystem::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    // The comparison goes by component, not by character: with root /srv/vol, /srv/vol/a uses up
    // the whole root and passes, while /srv/vol2/a differs at the second name and is refused.
    const auto [rootEnd, placeAt]
        = std::mismatch(top.begin(), top.end(), place.begin(), place.end());
    if (rootEnd != top.end())
        return std::nullopt;
    return place;
}

std::filesystem::path folderOf(const ServerState &state,
                               const json &volume,
                               const std::string &subPath)
{
    if (textOf(volume, "protocol") != "LOCAL")
        throw ApiError(400,
                       "PROTOCOL_NOT_SUPPORTED",
                       "This server opens no outside connection: the volume is kept, but only "
                       "volumes of protocol LOCAL can be listed or run.",
                       "Ce serveur n'ouvre aucune connexion extérieure : le volume est enregistré, "
                       "mais seuls les volumes de protocole LOCAL peuvent être listés ou exécutés.",
                       textOf(volume, "protocol"));
    const std::string base = textOf(volume, "path");
    if (!isConfinedPath(base) || !isConfinedPath(subPath))
        throw outsideRoot();
    // Asked here as well as in placeUnderRoot, whose empty result does not tell a root that is not
    // private from a path that leaves it.
    const std::optional<std::filesystem::path> volumes = root(state);
    if (!volumes)
        throw sharedRoot(defaultRoot());
    const std::optional<std::filesystem::path> folder = placeUnderRoot(state, *volumes / base / subPath);
    if (!folder)
        throw outsideRoot();
    std::error_code error;
    // A folder that cannot be examined counts as missing. The detail gives the path within the
    // volume, not the server's own root.
    if (!std::filesystem::is_directory(*folder, error))
        throw ApiError(400,
                       "FOLDER_NOT_FOUND",
                       "The folder does not exist on the volume.",
                       "Le dossier n'existe pas sur le volume.",
                       (std::filesystem::path(base) / subPath).generic_string());
    return *folder;
}

std::optional<std::string> readAtMost(const std::filesystem::path &path, std::size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (bytes.size() <= maxBytes) {
        // One byte over the limit is enough to tell that a file is too large. For a limit of
        // 100000, the reads ask for 65536 and then 34465 bytes; a file of exactly 100000 ends one
        // byte short and is returned.
        const std::size_t wanted = std::min(chunk.size(), maxBytes + 1 - bytes.size());
        in.read(chunk.data(), static_cast<std::streamsize>(wanted));
        // The last read usually comes up short and fails the stream, so its bytes are added before
        // the stream is tested.
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
    if (in.bad() || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

} // namespace zavo::server::volumes
