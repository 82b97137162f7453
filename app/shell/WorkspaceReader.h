#pragma once

class CDocument;
class WorkspaceFrame;

// Reads a workspace file into a new document with its views, after closing every open document.
// Returns the new document, or null when nothing was opened (the user has been told why, except
// when declining the version question).
CDocument* OpenWorkspace(WorkspaceFrame& frame, const char* path);
