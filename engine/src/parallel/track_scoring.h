#pragma once
// Track-length (expected-value) scoring: every flight of a photon inside the phantom gives each
// cell it crosses w k(E) times the length of its chord there, where k(E) = mu_pe(E) E +
// mu_inc(E) T(E) is the energy the transport's rules deposit per cm on average at energy E
// (T(E) the mean energy one incoherent scatter gives the electron). The interaction points
// themselves score nothing. The expected deposit in a cell is the same as with collision
// scoring (each flight's interactions happen per cm of path with these probabilities and
// deposit these mean energies), but every crossing scores instead of the rare interaction, so
// the cells' statistics converge much faster. Flights before the first scatter score primary
// dose, later ones scattered dose.
//
// The cells are found by walking the grid along the flight (a 3-D digital differential
// analyser on the unfolded grid, whose cell boundaries include the mirror planes x = 0, y = 0,
// z = 0, so a flight across a mirror plane is split there); parts of a flight beyond the grid
// score nothing, as collision scoring drops such deposits.

#include "batch_tally.h"
#include "parallel_tables.h"

namespace orvcalc::parallel {

struct ParallelPhoton;
struct Phantom;

// Adds rate * (chord in cell) to every cell the segment from (x, y, z) along the unit direction
// (ux, uy, uz) of the given length crosses, for `component`, adding straight into the cells.
void scoreSegment(std::vector<double>& cells, int component, double x, double y, double z,
                  double ux, double uy, double uz, double length, double rate);

class TrackScoring {
public:
    explicit TrackScoring(BatchTally& tally) : tally_(tally) {}
    static constexpr bool scoresFlights = true;
    void deposit(const ParallelPhoton&, double) {}
    void flight(const ParallelPhoton& p, double length, const TissueRow& mu);
    void escape(const ParallelPhoton& p, const TissueRow& mu, const Phantom& phantom);

private:
    BatchTally& tally_;
};

} // namespace orvcalc::parallel
