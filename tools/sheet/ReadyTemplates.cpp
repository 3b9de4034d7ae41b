/*
 * Holds one preloaded component per template path, tagged with the office generation and with the
 * file's stamp and bytes from before loading. take always removes the entry. It returns the
 * component only when the generation matches and both stamp and bytes are unchanged, and closes a
 * stale copy of a live office. prepare does nothing for a path that is already ready for the same
 * generation.
 */
#include "ReadyTemplates.h"

#include "FileBytes.h"
#include "SheetUno.h"

#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// Empty when stat fails, e.g. the file was deleted; prepare then loads nothing and take hands
// nothing out.
std::optional<ReadyTemplates::FileStamp> stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return ReadyTemplates::FileStamp{
        uint64_t(info.st_dev), uint64_t(info.st_ino), uint64_t(info.st_size), info.st_ctim.tv_sec,
        info.st_ctim.tv_nsec,  info.st_mtim.tv_sec,   info.st_mtim.tv_nsec};
}

} // namespace

ReadyTemplates::Component ReadyTemplates::take(const std::string& path, int generation) {
    const auto it = ready_.find(path);
    if (it == ready_.end())
        return {};
    Ready ready = std::move(it->second);
    ready_.erase(it);
    if (ready.generation != generation)
        return {}; // its office is gone, and the copy with it
    const std::optional<FileStamp> now = stampOf(path);
    if (!now || !(*now == ready.stamp) || fileBytes(path) != ready.content) {
        SheetUno::closeComponent(ready.component);
        return {};
    }
    return ready.component;
}

void ReadyTemplates::prepare(const std::string& path, int generation, const Load& load) {
    if (const auto it = ready_.find(path); it != ready_.end()) {
        if (it->second.generation == generation)
            return;
        ready_.erase(it);
    }
    // The file as it was before loading: a change while it loads is noticed
    // at take().
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return;
    std::optional<std::string> content = fileBytes(path);
    if (!content)
        return;
    // Stored only after load returned a non-null component; if load throws, the map holds no entry
    // for the path.
    Component component = load(path);
    if (component.is())
        ready_[path] = Ready{component, *stamp, std::move(*content), generation};
}

// Copies of other generations are not closed, because their office is gone; clear drops them all
// the same.
void ReadyTemplates::closeAll(int generation) {
    for (auto& [path, ready] : ready_) {
        if (ready.generation == generation)
            SheetUno::closeComponent(ready.component);
    }
    ready_.clear();
}
