#pragma once
// Bitmap resources by number. Each module (program or library) registers its bitmaps when it is
// loaded and removes them when it is unloaded; a number is looked up along the chain from the
// most recently registered module back to the first, as the original found resources along its
// chain of resource modules. A bitmap is a packed DIB (info header, colour table, bits, no file
// header); it is made on first use and kept.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

using BitmapMaker = std::function<std::vector<BYTE>()>;
using BitmapMap = std::map<UINT, BitmapMaker>;

class BitmapResources {
public:
    static BitmapResources& Process();

    // Adds a module's bitmaps at the head of the chain; registering a module name again replaces
    // its bitmaps and moves it to the head.
    void Register(std::string module, BitmapMap bitmaps);
    bool Unregister(std::string_view module);

    // The packed DIB of `number` from the first module along the chain that has it; nullopt when
    // none has it or its maker gave nothing.
    std::optional<std::vector<BYTE>> Load(UINT number);
    std::optional<std::vector<BYTE>> Load(std::string_view module, UINT number);

private:
    struct Module {
        std::string name;
        BitmapMap makers;
        std::map<UINT, std::vector<BYTE>> made;
    };
    std::optional<std::vector<BYTE>> LoadFrom(Module& module, UINT number);

    std::recursive_mutex mutex_; // a maker may load other bitmaps
    std::vector<Module> chain_;  // the head of the chain is the last element
};

class BitmapResourceRegistration {
public:
    BitmapResourceRegistration(std::string module, BitmapMap bitmaps);
    ~BitmapResourceRegistration();
    BitmapResourceRegistration(const BitmapResourceRegistration&) = delete;
    BitmapResourceRegistration& operator=(const BitmapResourceRegistration&) = delete;

private:
    std::string module_;
};
