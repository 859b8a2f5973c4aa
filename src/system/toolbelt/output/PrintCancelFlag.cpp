#include "system/toolbelt/output/PrintCancelFlag.h"

int* PrintCancelFlagOfThread()
{
    thread_local int flag = 0;
    return &flag;
}
