#pragma once
// The routing tables of the accessory factory: for each accessory kind, which accessory class
// serves objects that offer a data interface. Each table is kept in ascending order of the data
// interface ids as their 16 bytes lie in memory (platform::CompareGuidBytes), which is not the
// numeric order of the ids; lookups and probes walk that order, so it decides which accessory
// an object with several data interfaces gets.
#include <span>

#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

enum class AccessoryKind { Editor, Printer, Importer, Exporter };

struct AccessoryRoute {
    platform::Guid dataInterface;
    platform::Guid accessoryClass;
};

// The table of a kind, in byte order.
std::span<const AccessoryRoute> AccessoryRoutes(AccessoryKind kind);

// The first route in table order whose data interface the object offers; null for a null
// object or when it offers none.
const AccessoryRoute* FindRouteForObject(AccessoryKind kind, platform::IUnknown* object);

// The route of exactly this data interface, found by halving; null when the table has none.
const AccessoryRoute* FindRouteForInterface(AccessoryKind kind, const platform::Guid& dataInterface);

// Creates the route's accessory asking for `accessoryInterface`. On failure posts
// "CreateInstance failed, class not registered?" with the accessory class as its GUID and
// returns null.
void* CreateAccessory(const AccessoryRoute& route, const platform::Guid& accessoryInterface);
