// Pieces of scenery that several full-screen pictures share: a night sky's
// stars, the sea with its glints and the lighthouse island.
#pragma once

#include <vector>

#include "tools/mkdemo/painter.h"

namespace QLN::DemoMaker {

// Stars above `bottom`, fewer and dimmer towards it; the seed fixes them.
void Stars(CPainter& painter, int count, int bottom, unsigned seed);
// Sea from `horizon` down: darkening water with glints in rows that are
// denser near the horizon, and a column of light under `lightX`.
void Sea(CPainter& painter, int horizon, Argb near, Argb far, Argb glint, double lightX, unsigned seed);
// The island on the right: a hill with a lighthouse.
void Island(CPainter& painter, int horizon, Argb colour);
// A crescent moon: the lit disc less the part a second disc shades, which
// shows the sky behind it rather than a dark patch.
void Crescent(CPainter& painter, double centreX, double centreY, double radius, double shadeX, double shadeY,
              double shadeRadius, Argb colour);

} // namespace QLN::DemoMaker
