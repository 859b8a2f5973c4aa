#pragma once
// The one application object of a Qt test process (the programs' own platform::QtApplication),
// and a way to act on the modal window a call under test opens: the action runs from the event
// loop of that window as soon as it is shown.
#include <QApplication>
#include <QTimer>

#include <functional>

namespace platform::testing_support {

// The application made for the test process (QtTestApplication.cpp): made before the first
// test and destroyed after the last, while Qt's own globals still exist.
QApplication& TestApplication();

// Calls act with the active modal widget of type W once there is one. The timer belongs to the
// caller's scope, so an action that never ran cannot fire into a later test.
template <typename W>
class WhenModal {
public:
    explicit WhenModal(std::function<void(W&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (W* widget = qobject_cast<W*>(QApplication::activeModalWidget()); widget != nullptr) {
                timer_.stop();
                ran_ = true;
                act_(*widget);
            }
        });
        timer_.start(5);
    }
    bool Ran() const { return ran_; }

private:
    std::function<void(W&)> act_;
    QTimer timer_;
    bool ran_ = false;
};

} // namespace platform::testing_support
