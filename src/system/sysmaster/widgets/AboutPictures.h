#pragma once
// The pictures of the about box, drawn rather than loaded: the still DNA picture (64 by 64) shown
// when the animation cannot be played, and the two product logos of which the box shows the
// second.
#include <QImage>
#include <QSize>

// The still picture of a DNA double helix, 64 by 64 pixels.
QImage DnaStillPicture();
// The first (which 0) or second (which 1) product logo, in the given size.
QImage ProductLogo(int which, QSize size);
