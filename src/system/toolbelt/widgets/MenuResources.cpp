#include "system/toolbelt/widgets/MenuResources.h"

#include <QAction>

#include <algorithm>

#include "system/toolbelt/widgets/CmdUI.h"

MenuResources& MenuResources::Process()
{
    static MenuResources resources;
    return resources;
}

void MenuResources::Register(std::string module, std::map<UINT, MenuTemplate> menus)
{
    std::lock_guard lock(mutex_);
    std::erase_if(chain_, [&](const Module& entry) { return entry.name == module; });
    chain_.push_back(Module{std::move(module), std::move(menus)});
}

bool MenuResources::Unregister(std::string_view module)
{
    std::lock_guard lock(mutex_);
    return std::erase_if(chain_, [&](const Module& entry) { return entry.name == module; }) > 0;
}

std::optional<MenuTemplate> MenuResources::Load(UINT number) const
{
    std::lock_guard lock(mutex_);
    for (auto module = chain_.rbegin(); module != chain_.rend(); ++module) {
        if (const auto found = module->menus.find(number); found != module->menus.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

MenuResourceRegistration::MenuResourceRegistration(std::string module, std::map<UINT, MenuTemplate> menus)
    : module_(module)
{
    MenuResources::Process().Register(std::move(module), std::move(menus));
}

MenuResourceRegistration::~MenuResourceRegistration()
{
    MenuResources::Process().Unregister(module_);
}

void BuildMenu(QMenu& menu, const std::vector<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& item : items) {
        const QString text = QString::fromStdString(item.text);
        if (!item.popup.empty()) {
            BuildMenu(*menu.addMenu(text), item.popup);
        } else if (item.text.empty() && item.id == 0) {
            menu.addSeparator();
        } else {
            SetCommandId(menu.addAction(text), item.id);
        }
    }
}
