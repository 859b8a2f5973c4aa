#pragma once
// What the export options dialog decides, without its window: the file types it offers for an
// object type, which sample elements and options it shows, enables and ticks for the chosen file
// type, what it checks when the user accepts, and the choices it keeps in the program's profile
// (section "EXPORT"). The window mirrors the box states after every step.
#include <array>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/ExportType.h"

class CBaseReportDef;

// The panel's check boxes, in the order of the members they stand for.
enum class ExportBox {
    Header,            // 10124 "Header"
    RawData,           // 10119 "Raw Data"
    ResultData,        // 10120 "Result Data"
    ResultOutput,      // 10122 "Result Output"
    QualityParameters, // 10123 "Quality Parameters"
    AlignmentResults,  // 10125 "Alignment Results"
    AlignmentAccuracy, // 10126 "Alignment Accuracy"
    RemoveSuffix,      // 10127 "Remove Vaz Tracking Suffix"
    ResolveConflicts,  // 10128 "Resolve Filename Conflicts"
    MigrateGenstore,   // 10121 "Migrate To Genstore"
    ApplyTrimming,     // 10129 "Apply Trimming"
};
inline constexpr int ExportBoxCount = 11;

struct ExportBoxState {
    bool shown = true;
    bool enabled = true;
    bool checked = false;
    bool operator==(const ExportBoxState&) const = default;
};

class ExportOptionsModel {
public:
    ExportOptionsModel(LONG objectType, BOOL offerObjectFile, BOOL offerORI, BOOL offerGenstore, BOOL persist,
                       int offerABI, BOOL offerCRV);

    // The choices kept in the profile (and the extensions of the file types).
    void Load();
    void Save(EEXPORT_TYPE current);

    // The offered types, in order, and their filter in the '|' form.
    const std::vector<FileType>& FileTypes() const { return m_FileTypes; }
    std::string Filter() const;
    // The position (from 1) of the type chosen last, or 1.
    int InitialFilterIndex() const;
    EEXPORT_TYPE TypeAt(int filterIndex) const;

    // The dialog's first showing, with the file type it starts with.
    void InitDialog(EEXPORT_TYPE current);
    // The user chose another file type.
    void TypeChanged(EEXPORT_TYPE current);
    // The user clicked "Result Data" (its new state).
    void ResultDataClicked(bool checked, EEXPORT_TYPE current);

    void ShowCheckBoxesBasedOnObjectType();
    void EnableOptionsBasedOnFileType(EEXPORT_TYPE current, LONG previous);

    ExportBoxState& Box(ExportBox box) { return m_Boxes[static_cast<std::size_t>(box)]; }
    const ExportBoxState& Box(ExportBox box) const { return m_Boxes[static_cast<std::size_t>(box)]; }
    bool NoteShown() const { return m_bNoteShown; }
    bool MinLengthShown() const { return m_bBatchFormat != FALSE; }
    bool MinLengthEnabled() const { return m_bMinLengthEnabled; }

    // Takes the boxes into the members, as accepting does.
    void ReadBoxes(int minSeqLength);
    // The refusal of a chosen file (empty when it is fine): fileName is name and extension.
    std::string CheckChosenFile(EEXPORT_TYPE type, const std::string& fileName) const;
    // "." and the type's extension; empty for a type without one and for the object file.
    std::string ExtensionText(EEXPORT_TYPE type) const;
    // The path with the extension text added, unless it ends with it already (in any case).
    static std::string PathWithExtension(const std::string& path, const std::string& extensionText);

    // For sequence and fragment results: the choices into an analysis-result report definition.
    void GetReportDef(CBaseReportDef& definition, LONG objectType, const std::string& pathName) const;

    LONG m_eExportType = -1;
    BOOL m_bHeader = TRUE;
    BOOL m_bRawData = FALSE;
    BOOL m_bResultData = FALSE;
    BOOL m_bResultOutput = FALSE;
    BOOL m_bQualityParameters = FALSE;
    BOOL m_bAlignmentResults = FALSE;
    BOOL m_bAlignmentAccuracy = FALSE;
    BOOL m_bRemoveSuffix = FALSE;
    BOOL m_bResolveConflicts = FALSE;
    BOOL m_bMigrateGenstore = FALSE;
    int m_nMinSeqLength = 0;
    BOOL m_bApplyTrimming = TRUE;
    BOOL m_bSavedApplyTrimming = TRUE;
    BOOL m_bShowAlignment = FALSE;
    LONG m_nObjectType;
    BOOL m_bOfferGenstore;
    BOOL m_bOfferObjectFile;
    BOOL m_bOfferORI;
    int m_bOfferABI;
    BOOL m_bBatchFormat = FALSE;
    BOOL m_bTrimmingApplied = FALSE;
    BOOL m_bOfferCRV;
    BOOL m_bRemember;
    std::string m_strTxtExt, m_strSeqExt, m_strFastaExt, m_strScfExt, m_strPhdExt, m_strObjectExt, m_strOriExt,
        m_strEsdExt, m_strAbiExt, m_strCrvExt;

private:
    void FillFileTypes();
    void Show(ExportBox box, bool shown) { Box(box).shown = shown; }
    void Enable(ExportBox box, bool enabled) { Box(box).enabled = enabled; }
    void Check(ExportBox box, bool checked) { Box(box).checked = checked; }
    void Set(ExportBox box, bool enabled, bool checked)
    {
        Enable(box, enabled);
        Check(box, checked);
    }

    std::vector<FileType> m_FileTypes;
    std::array<ExportBoxState, ExportBoxCount> m_Boxes{};
    bool m_bNoteShown = false;
    bool m_bMinLengthEnabled = true;
};
