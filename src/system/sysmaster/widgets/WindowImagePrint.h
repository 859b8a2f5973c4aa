#pragma once
// The printout of a window's image, as the screen print of the application base asks for it: the
// title on top of the page and the image below it, as large as the page allows without changing
// its proportions, on one page.
#include <string>

#include "platform/print/PrintDevice.h"

// False, with the document dropped, when the device refuses a step or the image is empty.
bool PrintWindowImage(platform::PrintDevice& device, const platform::RgbImage& image, const std::string& title);
