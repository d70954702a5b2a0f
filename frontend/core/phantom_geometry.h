#pragma once
// The phantom against the dose grid, in mm from the centre: how much of a cell the racetrack
// cross-section fills, and the phantom's volume within the grid. The engine deposits energy
// only inside the phantom but divides every cell by the whole cell's volume, so a cell the
// phantom only partly fills reads low by the part it fills; these exact areas let the exports
// say so and let the mean dose be the energy over the phantom's own mass.

// The area (mm^2) of the rectangle x0..x1 by z0..z1 (0 <= x0 <= x1, 0 <= z0 <= z1, mm from
// the centre lines) inside the cross-section of a phantom a by b cm: a straight part of
// length a and half-circles of diameter b. Exact (closed form), 0 for b <= 0.
double racetrackAreaIn(double x0, double x1, double z0, double z1, double phantomA,
                       double phantomB);

// The part (0..1) of the grid cell (lateral index x, depth index z, 1-based, 1 mm each) that
// the cross-section fills. Every body-axis plane lies within the phantom's 40 cm length.
double cellPhantomFraction(int x, int z, double phantomA, double phantomB);

// The phantom's volume within one octant of the grid (|x| <= 200, |y| <= 200, |z| <= 100 mm),
// the volume the folded grid covers, in mm^3.
double phantomOctantVolume(double phantomA, double phantomB);

// Whether the point (mm from the centre) lies inside the phantom: |y| <= 200 and the
// cross-section (the boundary included).
bool insidePhantom(double x, double y, double z, double phantomA, double phantomB);
