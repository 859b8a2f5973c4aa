#pragma once
// The print cancel flag of the calling thread: made (0) on first use, set to 1 by the Cancel
// button of a printout's status dialog and polled by the print engine. Each thread has its own,
// so a printout on a worker thread is cancelled on its own.
int* PrintCancelFlagOfThread();
