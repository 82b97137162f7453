/*
 * Turns the header struct into its 40 bytes and back; both directions run VisitFields, so the
 * field order cannot differ.
 */
#include "shell/WorkspaceHeader.h"

#include "document/RecordFields.h"

void WorkspaceHeader::Encode(unsigned char (&bytes)[kSize]) const
{
    FieldWriter out(bytes);
    VisitFields(out, *this);
}

WorkspaceHeader WorkspaceHeader::Decode(const unsigned char (&bytes)[kSize])
{
    WorkspaceHeader header;
    FieldReader in(bytes);
    VisitFields(in, header);
    return header;
}
