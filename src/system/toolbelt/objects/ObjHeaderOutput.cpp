#include "system/toolbelt/objects/ObjHeaderOutput.h"

#include "platform/base/Format.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/RevisionRecord.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

constexpr LONG LineCount = 3;
constexpr int CreatedLine = 0;
constexpr int ModifiedLine = 1;
constexpr int NoteLine = 2;
constexpr const char* NoteLabel = "Note:\t";

} // namespace

CObjHeaderOutput::CObjHeaderOutput(CObjHeader* header) : m_pObjHeader(header) {}

CObjHeaderOutput::CObjHeaderOutput(const CObjHeaderOutput& other)
    : COutputObject(other), m_pObjHeader(other.m_pObjHeader)
{
}

CObjHeaderOutput& CObjHeaderOutput::operator=(const CObjHeaderOutput& other)
{
    m_pObjHeader = other.m_pObjHeader;
    return *this;
}

LONG CObjHeaderOutput::GetNumberOfTextStrings()
{
    return m_pObjHeader != nullptr && m_pObjHeader->GetObjInfoPtr() != nullptr ? LineCount : 0;
}

BOOL CObjHeaderOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    if (m_pObjHeader == nullptr || info == nullptr) {
        return FALSE;
    }
    const CObjInfo* objInfo = m_pObjHeader->GetObjInfoPtr();
    if (objInfo == nullptr) {
        return FALSE;
    }
    int line = info->m_textStringCounter;
    if (line > ModifiedLine && objInfo->GetEdited() != 0) {
        ++line;
    }
    switch (line) {
    case CreatedLine: {
        double tabStops[] = {1.0, 3.0, 4.0};
        SetTabStops(tabStops, 3);
        text = "\r\nCreated:\t" + GetRevisionRecordString(m_outputType, objInfo->GetCreateRecord());
        return TRUE;
    }
    case ModifiedLine:
        text = "\r\nModified:\t" + GetRevisionRecordString(m_outputType, objInfo->GetEditRecord());
        return TRUE;
    case NoteLine:
        SetIndent(NoteLabel);
        text = std::string("\r\n") + NoteLabel + GetNoteString(m_outputType);
        info->m_stop = TRUE;
        return FALSE;
    default:
        SetTabStops(nullptr, 0);
        return FALSE;
    }
}

std::string CObjHeaderOutput::GetRevisionRecordString(int /*outputType*/, const CRevisionRecord& record) const
{
    return record.GetTime().Format("%c") + platform::Format("\tProject:\t%s\r\n\t\tSystem:\t%s [Rev %ld]",
                                                            record.GetProjectName(), record.GetSystemName(),
                                                            record.GetRevision());
}

std::string CObjHeaderOutput::GetNoteString(int /*outputType*/) const
{
    const CObjInfo* objInfo = m_pObjHeader != nullptr ? m_pObjHeader->GetObjInfoPtr() : nullptr;
    return objInfo != nullptr ? objInfo->GetNote() : std::string();
}
