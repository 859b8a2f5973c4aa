#include "system/toolbelt/widgets/BitmapResources.h"

#include <algorithm>

BitmapResources& BitmapResources::Process()
{
    static BitmapResources resources;
    return resources;
}

void BitmapResources::Register(std::string module, BitmapMap bitmaps)
{
    std::lock_guard lock(mutex_);
    std::erase_if(chain_, [&](const Module& entry) { return entry.name == module; });
    chain_.push_back(Module{std::move(module), std::move(bitmaps), {}});
}

bool BitmapResources::Unregister(std::string_view module)
{
    std::lock_guard lock(mutex_);
    return std::erase_if(chain_, [&](const Module& entry) { return entry.name == module; }) > 0;
}

std::optional<std::vector<BYTE>> BitmapResources::LoadFrom(Module& module, UINT number)
{
    if (auto made = module.made.find(number); made != module.made.end()) {
        return made->second;
    }
    auto maker = module.makers.find(number);
    if (maker == module.makers.end() || !maker->second) {
        return std::nullopt;
    }
    std::vector<BYTE> bytes = maker->second();
    if (bytes.empty()) {
        return std::nullopt;
    }
    module.made[number] = bytes;
    return bytes;
}

std::optional<std::vector<BYTE>> BitmapResources::Load(UINT number)
{
    std::lock_guard lock(mutex_);
    for (auto module = chain_.rbegin(); module != chain_.rend(); ++module) {
        if (module->makers.count(number) != 0) {
            return LoadFrom(*module, number);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<BYTE>> BitmapResources::Load(std::string_view module, UINT number)
{
    std::lock_guard lock(mutex_);
    for (Module& entry : chain_) {
        if (entry.name == module) {
            return LoadFrom(entry, number);
        }
    }
    return std::nullopt;
}

BitmapResourceRegistration::BitmapResourceRegistration(std::string module, BitmapMap bitmaps) : module_(module)
{
    BitmapResources::Process().Register(std::move(module), std::move(bitmaps));
}

BitmapResourceRegistration::~BitmapResourceRegistration()
{
    BitmapResources::Process().Unregister(module_);
}
