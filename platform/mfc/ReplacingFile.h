#pragma once

#include "mfc/CFile.h"

#include <string>

// A file written under a temporary name beside its target and renamed over the target by Close,
// so that a failed write never leaves a partial file behind nor touches the file already there.
// Abort, or destruction before Close, removes the temporary file.
class ReplacingFile : public CFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() override;

    // Creates the temporary file for writing with openFlags. Fails as creating the target itself
    // would when the target is a folder or a file that may not be written.
    BOOL Open(const std::string& fileName, UINT openFlags, CFileException* error = nullptr) override;
    // Closes the temporary file and renames it over the target; throws CFileException on failure,
    // after removing the temporary file.
    void Close() override;
    void Abort() override;

private:
    std::string target_;
    std::string temporary_;
};
