#pragma once
// SetProjectInBlob: puts a stored object into another project as far as its header blob is
// concerned, by rewriting the project name its header archive carries (the last-edit record's,
// the one CBaseObject::GetProjectString reports). The restore routines of imported objects call
// it to place an import in the project chosen for it.
#include "platform/base/WinTypes.h"

class CObjHeader;
class DbConnection;

// Reads the tblObHeader row of headerKey and the tblProject row of projectKey; does nothing when
// either is missing or the row's blobNonKeyData is empty. Otherwise loads workHeader from the
// blob, sets its project name to the project's strProjectName, stores it back into the blob and
// updates the row. workHeader, the caller's, holds the rewritten header afterwards. A blob that is
// no header archive raises what CObjHeader::Serialize raises, and the row stays as it was.
void SetProjectInBlob(DbConnection* connection, CObjHeader& workHeader, LONG headerKey, LONG projectKey);
