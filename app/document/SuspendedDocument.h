#pragma once

#include "document/TavDoc.h"

// Keeps the document's acquisition suspended for its own lifetime, so that every road out of a
// dialog or a file operation resumes it.
class SuspendedDocument {
public:
    explicit SuspendedDocument(CTavDoc& doc) : doc_(doc) { doc_.Suspend(); }
    ~SuspendedDocument() { doc_.Resume(); }
    SuspendedDocument(const SuspendedDocument&) = delete;
    SuspendedDocument& operator=(const SuspendedDocument&) = delete;

private:
    CTavDoc& doc_;
};
