#pragma once

// The document's part of the scene glue, called when a new document starts.
class CIvfDocument {
public:
    virtual ~CIvfDocument() = default;

    virtual void IvfOnNewDocument();
};
