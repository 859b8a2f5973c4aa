#include "system/toolbelt/widgets/DialogCommandEvent.h"

DialogCommandEvent::DialogCommandEvent(UINT message, UINT id, UINT code)
    : QEvent(Type()), message_(message), id_(id), code_(code)
{
}

QEvent::Type DialogCommandEvent::Type()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
