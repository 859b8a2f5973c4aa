#include "MethodTestSupport.h"

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "platform/base/Format.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace methodtest {

CVazTimePgmEventList EveryKind()
{
    CVazTimePgmEventList list;
    for (LONG kind = 1; kind <= 20; ++kind) {
        CVazTimePgmEvent* event = CreateVazTimePgmEvent(kind);
        event->Duration = {10.0 + kind, 1};
        event->RampTime = {kind * 2.5, 1};
        event->SetComment("kind " + std::to_string(kind));
        event->InjectionLocation = static_cast<std::int16_t>(kind);
        event->BufferLocation = static_cast<std::int16_t>(100 + kind);
        event->PurgeLocation = static_cast<std::int16_t>(200 + kind);
        event->bSampleTblEntry = kind % 2;
        event->bEmbeddedPause = 0;
        // Every parameter away from its default: the text read back with a doubled number.
        std::string text;
        event->SetStringFromValues(text);
        std::string changed;
        for (char c : text)
            changed += c == '=' ? std::string("=1") : std::string(1, c);
        event->GetValuesFromString(changed);
        list.AddTail(event);
    }
    return list;
}

std::vector<std::string> Describe(const CVazTimePgmEventList& list)
{
    std::vector<std::string> lines;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const auto* event = CVazTimePgmEventList::Vaz(list.GetNext(position));
        std::string text;
        event->SetStringFromValues(text);
        lines.push_back(platform::Format(
            "%d t%d/%g/%d/%d r%g/%d d%g/%d '%s' %g-%g s%d v%d loc%d/%d/%d e%d p%d/%g/%d [%s]", event->Event,
            event->Time.m_Type, event->Time.m_Value, event->Time.m_Unit, event->Time.m_bStartTime,
            event->RampTime.m_Value, event->RampTime.m_Unit, event->Duration.m_Value, event->Duration.m_Unit,
            event->GetComment(), event->dAbsoluteStart, event->dAbsoluteStop, event->CollectionState, event->bValid,
            event->InjectionLocation, event->BufferLocation, event->PurgeLocation, event->bSampleTblEntry,
            event->bEmbeddedPause, event->PauseDuration.m_Value, event->PauseDuration.m_Unit, text));
    }
    return lines;
}

std::vector<LONG> Ids(const CVazTimePgmEventList& list)
{
    std::vector<LONG> ids;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        ids.push_back(list.GetNext(position)->Event);
    return ids;
}

std::vector<LONG> Phases(const CVazTimePgmEventList& list)
{
    std::vector<LONG> phases;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        phases.push_back(list.GetNext(position)->CollectionState);
    return phases;
}

TComSmartPtr<CComMethod> MethodDatabaseTest::Method(const std::string& name)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetObjectID(CMethodID(name.c_str(), databaseId_));
    return method;
}

TComSmartPtr<CComMethod> MethodDatabaseTest::Saved(const std::string& name, const CVazTimePgmEventList& program)
{
    TComSmartPtr<CComMethod> method = Method(name);
    method->SetTimePgmEventList(program);
    EXPECT_EQ(method->GetStorage()->Save(connection_), 0);
    return method;
}

std::vector<std::string> MethodDatabaseTest::Loaded(const std::string& name)
{
    TComSmartPtr<CComMethod> method = Method(name);
    EXPECT_EQ(method->GetStorage()->Load(nullptr), 0);
    CVazTimePgmEventList list;
    method->GetTimePgmEventList(list);
    return Describe(list);
}

std::vector<std::string> MethodDatabaseTest::Column(const std::string& query)
{
    CDbLock lock(connection_);
    return dbtest::Rows(*connection_, query);
}

} // namespace methodtest
