// Symbols drawn here because the icon library has nothing close enough. All are on the
// 24 x 24 grid and filled with the path's own fill rule.
#pragma once

#include <QPainterPath>

namespace artwork::shapes {

QPainterPath lightBar();       // roof bar with four lamps and beams
QPainterPath pillarLamps();    // lamps on both windshield pillars
QPainterPath underGlow();      // glow spreading on the ground beneath a car
QPainterPath downBeams();      // a lamp shining down on what is below it
QPainterPath roofLamps();      // three lamps on a roof rack
QPainterPath bumperLamps();    // lamp on a front bumper, shining ahead
QPainterPath airCompressor();  // air tank with a pressure gauge
QPainterPath frontLocker();    // drivetrain seen from above, front differential locked
QPainterPath rearLocker();     // same, rear differential locked
QPainterPath swayBar();        // anti-roll bar between two wheels
QPainterPath grilleLights();   // slotted grille with lamps and beams
QPainterPath whipLight();      // lit spiral whip with a pennant
QPainterPath chaseLight();     // row of lamps lighting up in sequence
QPainterPath apeHead();        // gorilla face
QPainterPath gasMask();        // respirator with two lenses and a filter
QPainterPath explosion();      // outline of a jagged blast, drawn behind the gas mask
QPainterPath sideBySide();     // UTV seen from the side: roll cage, cargo bed, tall tyres
QPainterPath speedboat();      // runabout with windshield and outboard, on a wave

}  // namespace artwork::shapes
