#pragma once
// Menu resources by number. Each module registers its menus when it is loaded and removes them
// when it is unloaded; a number is looked up along the chain from the most recently registered
// module back to the first, as the original found resources along its chain of resource modules.
// A menu resource is a menu bar: top-level items, usually each a pop-up.
#include <QMenu>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// One item: a command (text and identifier), a pop-up (text and items) or, with neither text
// nor identifier nor items, a separator.
struct MenuItemTemplate {
    std::string text;
    UINT id = 0;
    std::vector<MenuItemTemplate> popup;
};
using MenuTemplate = std::vector<MenuItemTemplate>;

class MenuResources {
public:
    static MenuResources& Process();

    // Adds a module's menus at the head of the chain; registering a module again replaces its
    // menus and moves it to the head.
    void Register(std::string module, std::map<UINT, MenuTemplate> menus);
    bool Unregister(std::string_view module);

    // The menu of that number from the first module along the chain that has it.
    std::optional<MenuTemplate> Load(UINT number) const;

private:
    struct Module {
        std::string name;
        std::map<UINT, MenuTemplate> menus;
    };
    mutable std::mutex mutex_;
    std::vector<Module> chain_; // the head of the chain is the last element
};

class MenuResourceRegistration {
public:
    MenuResourceRegistration(std::string module, std::map<UINT, MenuTemplate> menus);
    ~MenuResourceRegistration();
    MenuResourceRegistration(const MenuResourceRegistration&) = delete;
    MenuResourceRegistration& operator=(const MenuResourceRegistration&) = delete;

private:
    std::string module_;
};

// Appends the items to menu: commands as actions carrying their identifiers (CmdUI.h
// GetCommandId), pop-ups as sub-menus owned by menu, separators.
void BuildMenu(QMenu& menu, const std::vector<MenuItemTemplate>& items);
