#pragma once

#include <string>

// The file-system side of saving. A file is written beside its target under
// a temporary name and takes the target's name only when it is complete, so
// a failed save leaves no partial file and an existing target unchanged.
class TargetFile {
public:
    // Refuses, with the reason for the user, a target that cannot be
    // written: a missing or unwritable folder, a folder, a read-only file.
    static void checkWritable(const std::string& target);

    TargetFile(const std::string& target, int counter);
    ~TargetFile(); // removes the temporary file unless it was moved into place
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    const std::string& temporaryPath() const { return path_; }
    // Renames the temporary file to the target (replacing it at once).
    void moveIntoPlace();

private:
    std::string target_;
    std::string path_;
};
