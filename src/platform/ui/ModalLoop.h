#pragma once
// How many modal loops (dialogs, message boxes) are running. Code that would post work to the
// user-interface thread checks this first, because posted work waits until the modal loop ends.
namespace platform {

// Readable from any thread.
int ModalLoopDepth();

// Raises the depth while a modal dialog or prompt runs.
class ModalLoopScope {
public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

} // namespace platform
