#include "platform/ui/QtGuiThread.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

namespace platform {

bool RunOnGuiThread(const std::function<void()>& work)
{
    QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return false;
    }
    if (QThread::currentThread() == application->thread()) {
        work();
    } else {
        QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
    }
    return true;
}

} // namespace platform
