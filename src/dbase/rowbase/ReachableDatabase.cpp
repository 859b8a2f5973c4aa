#include "dbase/rowbase/ReachableDatabase.h"

#include <mutex>
#include <vector>

#include "dbase/rowbase/ProcedureCatalogue.h"
#include "platform/base/FixedText.h"

namespace {

struct Offer {
    const ReachableDatabase* scope;
    std::string name;
    DbConnection* connection;
};

std::mutex offersLock;
std::vector<Offer> offers;

} // namespace

ReachableDatabase::ReachableDatabase(DbConnection& connection)
    : connection_(connection), name_(OwnDatabaseName(connection))
{
    if (name_.empty())
        return;
    std::lock_guard<std::mutex> lock(offersLock);
    offers.push_back({this, name_, &connection_});
}

ReachableDatabase::~ReachableDatabase()
{
    std::lock_guard<std::mutex> lock(offersLock);
    std::erase_if(offers, [this](const Offer& offer) { return offer.scope == this; });
}

DbConnection* FindReachableDatabase(std::string_view name)
{
    std::lock_guard<std::mutex> lock(offersLock);
    DbConnection* found = nullptr;
    for (const Offer& offer : offers) {
        if (platform::CompareNoCase(offer.name, name) != 0)
            continue;
        if (found != nullptr && found != offer.connection)
            return nullptr;
        found = offer.connection;
    }
    return found;
}
