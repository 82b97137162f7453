/*
 * Answers from the installed string table; the forms that return a CString cannot tell a missing
 * id from an empty text.
 */
#include "mfc/StringTable.h"

BOOL LoadString(UINT id, CString& text)
{
    const StringResource* found = FindResource<StringResource>(id);
    text = found != nullptr ? found->text : "";
    return found != nullptr ? TRUE : FALSE;
}

CString LoadString(UINT id)
{
    CString text;
    LoadString(id, text);
    return text;
}

CString CommandPrompt(UINT id)
{
    const CString text = LoadString(id);
    // Without a newline find gives npos, and substr keeps the whole string.
    return text.substr(0, text.find('\n'));
}
