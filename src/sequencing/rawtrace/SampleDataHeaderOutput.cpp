#include "sequencing/rawtrace/SampleDataHeaderOutput.h"

#include "platform/base/Format.h"
#include "sequencing/rawtrace/SampleDataHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

constexpr int NoteLine = 11;
constexpr int PropertiesLine = 12;
constexpr int FirstPropertyLine = 13;
constexpr const char* Unknown = "Unknown";

} // namespace

std::string VialPositionText(const WYNVIALLOCATION& vial)
{
    return platform::Format("%c%02d", static_cast<char>('A' + vial.LetterIndex()), vial.NumberIndex() + 1);
}

CSampleDataHeaderOutput::CSampleDataHeaderOutput(CSampleDataHeader* header) : CObjHeaderOutput(header), header_(header)
{
}

LONG CSampleDataHeaderOutput::GetNumberOfTextStrings()
{
    if (header_ == nullptr)
        return 0;
    return CObjHeaderOutput::GetNumberOfTextStrings() + static_cast<LONG>(header_->UserProperties().GetCount()) + 12;
}

BOOL CSampleDataHeaderOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    if (header_ == nullptr || info == nullptr || header_->GetObjInfoPtr() == nullptr)
        return FALSE;
    if (info->m_textStringCounter < HeaderLines)
        return CObjHeaderOutput::GetTextOutput(info, text);
    const int line = info->m_textStringCounter - HeaderLines;
    if (line < FirstPropertyLine) {
        double tabStop = 3.0;
        SetTabStops(&tabStop, 1);
        SetIndent(2.875);
    } else {
        double tabStops[] = {0.5, 3.0};
        SetTabStops(tabStops, 2);
        SetIndent(2.875);
    }
    if (SectionLine(line, text))
        return TRUE;
    info->m_stop = TRUE;
    return FALSE;
}

bool CSampleDataHeaderOutput::SectionLine(int line, std::string& text)
{
    const bool imported = header_->GetObjInfoPtr()->GetDataOrigin() > 1;
    const CInstrumentCalib& calib = header_->InstrumentCalib();
    const auto known = [imported](const std::string& value) { return imported ? std::string(Unknown) : value; };
    switch (line) {
    case 0:
        if (imported)
            text = platform::Format("Sample Plate Result:\t%s\r\n", Unknown);
        else if (header_->SampleDef().bSampleTableRun != 0)
            text = platform::Format("\r\nSample Plate Result:\t%s\r\n", header_->SampleTableResultID().GetObName());
        else
            text = "\r\nSample Plate Result:\tNone\r\n";
        return true;
    case 1:
        text = platform::Format("Sample Position:\t%s\r\n", known(VialPositionText(header_->SampleDef().injectionVial)));
        return true;
    case 2:
        text = platform::Format("Method:\t%s\r\n", known(header_->MethodID().GetObName()));
        return true;
    case 3:
        text = platform::Format("\r\nInstrument:\t%s\r\n", known(calib.instrument.GetObName()));
        return true;
    case 4:
        text = platform::Format("Cap Serial No:\t%s\r\n", known(calib.capillary.capillaryId));
        return true;
    case 5:
        text = imported ? platform::Format("Cap No Hours Used:\t%s\r\n", Unknown)
                        : platform::Format("Cap No Hours Used:\t%ld\r\n", calib.capillary.hoursUsed);
        return true;
    case 6:
        text = platform::Format("Gel Part No:\t%s\r\n", known(calib.capillary.gelPartNumber));
        return true;
    case 7:
        text = platform::Format("Gel Lot No:\t%s\r\n", known(calib.capillary.gelLotNumber));
        return true;
    case 8:
        text = imported ? platform::Format("Gel No Hours Used:\t%s\r\n", Unknown)
                        : platform::Format("Gel No Hours Used:\t%ld\r\n", calib.capillary.gelHoursUsed);
        return true;
    case 9:
        text = printBarcode_ ? platform::Format("Sample Plate Barcode:\t%s\r\n", barcode_) : "\r\n";
        return true;
    case 10:
        text = printSubjectId_ ? platform::Format("Sample Subject ID:\t%s\r\n", subjectId_) : "\r\n";
        return true;
    case NoteLine:
        text = GetNoteString(GetOutputType());
        return true;
    case PropertiesLine:
        text = "\r\nProperties:\r\n\r\n";
        return true;
    default: {
        std::string value;
        const char* key = header_->UserProperties().GetAt(static_cast<UINT>(line - FirstPropertyLine), value);
        if (key == nullptr)
            return false;
        text = platform::Format("\t%s:\t%s\r\n", key, value);
        return true;
    }
    }
}
