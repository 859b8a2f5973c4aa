#pragma once
// The operation server: it knows no operation itself and passes each request along a chain of
// handlers, one per operation, that link themselves in when the library loads. Handlers of equal
// priority put the one linked last first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbase/storeops/DbOpRequest.h"
#include "dbase/storeops/DbOpUI.h"

class CObSeqIDList;

class CDbOpHandler {
public:
    static constexpr int DefaultPriority = 10000;

    // Links the handler into the chain whose head is `head`.
    CDbOpHandler(CDbOpHandler** head, int priority = DefaultPriority);
    virtual ~CDbOpHandler();
    CDbOpHandler(const CDbOpHandler&) = delete;
    CDbOpHandler& operator=(const CDbOpHandler&) = delete;

    // The handler that takes the request; the base asks the next link.
    virtual CDbOpHandler* FindHandler(const CDbOpRequest& request);
    // Whether the handler can run the request; a refusal may set a reason.
    virtual BOOL IsValid(const CDbOpRequest& request, std::string& reason) = 0;
    virtual BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) = 0;

    CDbOpHandler* Next() const { return next_; }
    int Priority() const { return priority_; }

protected:
    // For handlers that claim one operator.
    CDbOpHandler* ClaimOperator(const CDbOpRequest& request, CDbOpRequest::EDB_OPERATOR op);

private:
    CDbOpHandler** head_;
    CDbOpHandler* next_ = nullptr;
    CDbOpHandler* previous_ = nullptr;
    int priority_;
};

class CDbOpServer {
public:
    using Callback = std::function<void(const CDbChangeNotice&)>;

    // The head of the chain every handler of the library links into.
    static CDbOpHandler* sm_pHandlerChain;

    // Initialises the database map; TRUE on success. Through `ui` the start-up offers the Access
    // files of the database folder for conversion and reports an empty list; without one it
    // lists the databases silently.
    BOOL InitInstance(CDbOpUI* ui = nullptr);
    void RefreshDbMap();
    // Closes the map's databases and deletes the process-wide server.
    void ExitInstance();
    BOOL IsRequestInProcess() const { return FALSE; }
    BOOL IsInitialised() const { return initialised_; }

    BOOL IsOperationValid(const CDbOpRequest& request, std::string* reason);
    // A null ui runs the call with a UI of its own, so batch variables live for one call.
    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI* ui);

    // Adds the owner's callback unless the owner is registered already.
    void RegisterNotifyCallback(const void* owner, Callback callback);
    void UnregisterNotifyCallback(const void* owner);

    // One depth-5 node per identifier of the list whose project can be read.
    int GetNodeIDList(const std::string& databaseName, const CObSeqIDList& ids, CDbNodeIDArray& out);

private:
    struct Registration {
        const void* owner;
        Callback callback;
    };
    CDbOpHandler* Lookup(const CDbOpRequest& request);
    void DoNotifyAll(const CDbChangeNotice& notice);

    BOOL initialised_ = FALSE;
    CDbOpHandler* cachedHandler_ = nullptr;
    CDbOpRequest cachedRequest_;
    std::vector<Registration> callbacks_;
};

// The process-wide server, made on first use.
CDbOpServer* GetDbOpServer();
