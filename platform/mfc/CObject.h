#pragma once

// Common root of the framework's classes; a hint object of UpdateAllViews is one.
class CObject {
public:
    virtual ~CObject() = default;
};
