#pragma once

// Makes the faces the window is drawn for available where the system has metric-compatible
// ones: Tahoma from Debian's fonts-wine, which fontconfig does not list. Arial comes from
// fonts-liberation through fontconfig's own substitution.
void RegisterFontFaces();
