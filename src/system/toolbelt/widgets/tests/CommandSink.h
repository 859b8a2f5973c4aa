#pragma once
// A window that records the commands dialogs post to it (DialogCommandEvent).
#include "system/toolbelt/widgets/DialogCommandEvent.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

namespace toolbelt_ui_testing {

struct ReceivedCommand {
    UINT message;
    UINT id;
    UINT code;
    bool operator==(const ReceivedCommand&) const = default;
};

class CommandSink : public QWidget {
public:
    std::vector<ReceivedCommand> received;

    // Delivers what was posted so far.
    std::vector<ReceivedCommand> Deliver()
    {
        QCoreApplication::sendPostedEvents(this, DialogCommandEvent::Type());
        return received;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == DialogCommandEvent::Type()) {
            const auto* command = static_cast<const DialogCommandEvent*>(event);
            received.push_back({command->Message(), command->Id(), command->Code()});
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace toolbelt_ui_testing
