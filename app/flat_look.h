// The "flat" look, drawn by the program: FLTK 1.3 has no such scheme.
#pragma once

// Registers flat drawing for the raised and sunken boxes and frames.
void use_flat_boxes();
