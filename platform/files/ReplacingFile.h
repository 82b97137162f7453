#pragma once

#include "mfc/CFile.h"

#include <string>
#include <sys/types.h>

// A file written beside its target and put in the target's place by Close, so that a failed or
// interrupted write never leaves a partial file behind nor touches the file already there. Where
// the file system allows, the new file has no name until Close links it in, so that a process
// killed meanwhile leaves nothing behind; elsewhere it has a short hidden name of its own. Either
// way any name the file system takes for the target can be written. Abort, or destruction before
// Close, discards the new file.
class ReplacingFile : public CFile {
public:
    // A target that does not exist yet is made with these permissions (less the umask); one that
    // exists keeps its own.
    explicit ReplacingFile(mode_t newFileMode = 0666) : newFileMode_(newFileMode) {}
    ~ReplacingFile() override;

    // Creates the new file for writing (the flags are those of a file made for writing). Fails as
    // creating the target itself would when the target is a file that may not be written, and
    // with notAFile when it is a folder, device or pipe.
    BOOL Open(const std::string& fileName, UINT openFlags, CFileException* error = nullptr) override;
    // Writes the new file out and puts it in the target's place; throws CFileException on
    // failure, after discarding the new file.
    void Close() override;
    void Abort() override;

private:
    void PutInPlace();

    mode_t newFileMode_;
    std::string target_;
    // The new file's own name; empty while it has none.
    std::string temporary_;
};
