/*
 * Saves through a temporary file. checkWritable vets the target first, the constructor picks a
 * hidden name beside it, the caller writes to temporaryPath(), and moveIntoPlace renames that file
 * over the target. Until the rename succeeds, the destructor deletes the temporary file.
 */
#include "TargetFile.h"

#include "SheetError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

void TargetFile::checkWritable(const std::string& target) {
    const fs::path t = fs::absolute(target);
    const fs::path folder = t.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw SheetError("The folder " + folder.string() + " does not exist.");
    if (fs::is_directory(t, ec))
        throw SheetError(t.string() + " is a folder, not a file.");
    // Creating and renaming a file in the folder needs both write and search permission on the
    // folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw SheetError("The folder " + folder.string() + " is not writable.");
    if (fs::exists(t, ec) && ::access(t.c_str(), W_OK) != 0)
        throw SheetError("The file " + t.string() + " is read-only.");
}

TargetFile::TargetFile(const std::string& target, int counter) : target_(target) {
    const fs::path t = fs::absolute(target);
    // Same folder (so the rename is atomic) and same extension (so the
    // office recognises the file when it is read back).
    path_ = (t.parent_path() / (".~tavrin-" + std::to_string(getpid()) + "-" +
                                std::to_string(counter) + "-" + t.filename().string()))
                .string();
}

TargetFile::~TargetFile() {
    if (!path_.empty())
        ::unlink(path_.c_str());
}

void TargetFile::moveIntoPlace() {
    if (::rename(path_.c_str(), target_.c_str()) != 0)
        throw SheetError("The file " + target_ + " cannot be written: " + std::strerror(errno) +
                         ".");
    // Cleared so that the destructor does not unlink the file that now carries the target's name.
    path_.clear();
}
