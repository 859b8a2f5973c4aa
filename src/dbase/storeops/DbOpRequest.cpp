#include "dbase/storeops/DbOpRequest.h"

#include "dbase/storeops/DbNodeID.h"

CDbOpRequest::CDbOpRequest(const CDbOpRequest& other)
{
    *this = other;
}

CDbOpRequest& CDbOpRequest::operator=(const CDbOpRequest& other)
{
    if (this == &other)
        return *this;
    operator_ = other.operator_;
    destination_ = other.destination_;
    sources_ = other.sources_;
    return *this;
}

CDbOpRequest& CDbOpRequest::SetOperator(EDB_OPERATOR op)
{
    operator_ = op;
    return *this;
}

CDbOpRequest& CDbOpRequest::SetSourceIDs(const CDbNodeIDArray& sources)
{
    sources.Clone(sources_);
    return *this;
}

CDbOpRequest& CDbOpRequest::AddSourceID(const CDbNodeID& node)
{
    sources_.Add(node);
    return *this;
}

CDbOpRequest& CDbOpRequest::SetSourceID(int index, const CDbNodeID& node)
{
    if (index >= 0 && index < sources_.GetSize())
        sources_.ElementAt(index) = node;
    return *this;
}

CDbOpRequest& CDbOpRequest::SetDestination(const CDbNodeID& node)
{
    destination_ = node;
    return *this;
}

CDbOpRequest& CDbOpRequest::SetContinueOnSubopFail(BOOL on)
{
    continueOnFail_ = on;
    return *this;
}

CDbOpRequest CDbOpRequest::GetSubRequest(int index) const
{
    CDbOpRequest sub;
    sub.operator_ = operator_;
    sub.destination_ = destination_;
    sub.sources_.Add(sources_.GetAt(index));
    return sub;
}

int CDbOpRequest::GetSourceDatabaseID() const
{
    return CDbNodeID::LookupDatabaseID(sources_.GetAt(0).GetDatabase());
}

bool CDbOpRequest::operator==(const CDbOpRequest& other) const
{
    if (operator_ != other.operator_ || destination_ != other.destination_ ||
        sources_.GetSize() != other.sources_.GetSize())
        return false;
    for (int index = 0; index < sources_.GetSize(); ++index)
        if (sources_.ElementAt(index) != other.sources_.ElementAt(index))
            return false;
    return true;
}

void CDbChangeNotice::AddNode(const CDbNodeID& node)
{
    nodes_.Add(node);
    treeChanged_ = TRUE;
}

void CDbChangeNotice::Reduce()
{
    if (!treeChanged_)
        return;
    changed_ = nodes_.GetCommonAncestor();
    nodes_.RemoveAll();
}

CDbOpResult::CDbOpResult(const CDbOpResult& other)
{
    *this = other;
}

CDbOpResult& CDbOpResult::operator=(const CDbOpResult& other)
{
    if (this == &other)
        return *this;
    status_ = other.status_;
    statusText_ = other.statusText_;
    nodes_ = other.nodes_;
    notice_ = other.notice_;
    return *this;
}

CDbOpResult& CDbOpResult::SetStatus(ESTATUS status)
{
    status_ = status;
    return *this;
}

CDbOpResult& CDbOpResult::SetStatusText(const std::string& text, BOOL addToLog)
{
    statusText_ = text;
    if (addToLog)
        log_.push_back(text);
    return *this;
}

CDbOpResult& CDbOpResult::SetNodeArray(const CDbNodeIDArray& nodes)
{
    nodes.Clone(nodes_);
    return *this;
}

CDbOpResult& CDbOpResult::AddNode(const CDbNodeID& node)
{
    nodes_.Add(node);
    return *this;
}

CDbOpResult& CDbOpResult::SetChangeNotice(CDbChangeNotice* notice)
{
    notice_ = notice;
    return *this;
}

CDbChangeNotice* CDbOpResult::GetChangeNotice(BOOL noScratch) const
{
    if (notice_ != nullptr || noScratch)
        return notice_;
    static CDbChangeNotice scratch;
    scratch = CDbChangeNotice();
    return &scratch;
}
