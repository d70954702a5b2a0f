#pragma once
// The phantom's racetrack cross-section in the axial (x, z) plane, in double precision: the
// points within B of the segment from (-A, 0) to (A, 0), a convex set. Where a ray from outside
// enters it and where a ray from inside leaves it, for any direction.

namespace orvcalc::parallel {

struct Racetrack {
    double halfFlatLength = 0; // A
    double radius = 0;         // B

    // The distance s >= 0 along (ux, uz) from (x, z), outside, to the first point of the
    // section; false when the ray misses it.
    bool entry(double x, double z, double ux, double uz, double& s) const;

    // The distance along (ux, uz) from (x, z), inside, to where the ray leaves the section
    // (infinite for a ray along y, which never leaves it sideways).
    double exit(double x, double z, double ux, double uz) const;
};

} // namespace orvcalc::parallel
