#pragma once
// The object header of a sample data object: the common object header plus what describes one
// capillary's run: sample definition, run method and its time program, sample plate result,
// instrument calibration, user properties and the separation settings derived from the program.
//
// Archive form (tblObHeader.blobNonKeyData): the CObjHeader part, int32 version (20002 written;
// 20001 and 20002 read), the method ID, version 20002 only the barcode and subject ID strings of
// the sample-table-result ID, that ID, and the calibration's instrument ID. The sample definition,
// calibration values, properties and time program are stored elsewhere and read back as defaults.
#include <memory>

#include "platform/base/Time32.h"
#include "sequencing/method/TimePgmEventList.h"
#include "sequencing/seqnumerics/SampleDef.h"
#include "system/toolbelt/objects/InstrumentCalib.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/tools/Dictionary.h"

// Separation settings taken from the time program; times as the events hold them, divided by 60
// where marked.
struct SampleMethodInformation {
    double capTemperature = 0.0;
    int32_t waitForTemperature = 0;
    double denatureTemperature = 0.0;
    int32_t denatureDuration = 0;
    int32_t pauseDuration = 0;
    double injectionVoltage = 0.0;
    int32_t injectionDuration = 0;
    double separationVoltage = 0.0;
    double separationRampTime = 0.0;  // / 60
    double separationDuration = 0.0;  // / 60
    double secondVoltage = 0.0;
    double secondVoltageRampTime = 0.0; // / 60
    double secondVoltageStart = 0.0;    // / 60, after the last Separate event before it
};

class CSampleDataHeader : public CObjHeader {
public:
    static constexpr LONG ArchiveVersion = 20002;
    static constexpr LONG OldArchiveVersion = 20001;

    CSampleDataHeader();
    CSampleDataHeader(const CSampleDataHeader& other);
    CSampleDataHeader& operator=(const CSampleDataHeader& other);
    ~CSampleDataHeader() override;

    void SetDefaultValues() override;
    void SetDefaultValues(platform::Time32 time) override;
    // An unknown version raises "Unexpected version in CSampleDataHeader::Serialize " through YxErr.
    void Serialize(platform::Archive& archive) override;

    void SetSampleDef(const SAMPLE_DEF& definition) { *sampleDef_ = definition; }
    void GetSampleDef(SAMPLE_DEF& definition) const { definition = *sampleDef_; }
    SAMPLE_DEF& SampleDef() { return *sampleDef_; }
    CMethodID& MethodID() { return *methodId_; }
    const CMethodID& MethodID() const { return *methodId_; }
    CSampleTableResultID& SampleTableResultID() { return *resultId_; }
    const CSampleTableResultID& SampleTableResultID() const { return *resultId_; }
    CInstrumentCalib& InstrumentCalib() { return *calib_; }
    const CInstrumentCalib& InstrumentCalib() const { return *calib_; }
    YxDictionary& UserProperties() { return *properties_; }
    const YxDictionary& UserProperties() const { return *properties_; }
    CVazTimePgmEventList& TimePgm() { return *timePgm_; }
    const CVazTimePgmEventList& TimePgm() const { return *timePgm_; }
    platform::Time32 GetMethodModifyTime() const { return methodModifyTime_; }
    void SetMethodModifyTime(platform::Time32 time) { methodModifyTime_ = time; }

    // The delay of a constant run at the final voltage with the same voltage-time integral, the
    // final voltage and the capillary temperature, in single precision. FALSE without a Cap Temp
    // or Separate event.
    BOOL GetCVDelayVoltageTemperature(float& delay, float& voltage, float& temperature) const;
    // Rebuilds the method information from the time program; the last event of an id wins.
    void GetMethodInformation();
    const SampleMethodInformation& MethodInformation() const { return information_; }

protected:
    void InitID();

private:
    void CreateMembers();

    std::unique_ptr<SAMPLE_DEF> sampleDef_;
    std::unique_ptr<CMethodID> methodId_;
    std::unique_ptr<CSampleTableResultID> resultId_;
    std::unique_ptr<CInstrumentCalib> calib_;
    std::unique_ptr<YxDictionary> properties_;
    std::unique_ptr<CVazTimePgmEventList> timePgm_;
    platform::Time32 methodModifyTime_{};
    SampleMethodInformation information_;
};
