#pragma once
// What the simulation loop builds for a run and reuses photon after photon: the transport's
// tables, the emission's per-value tables and the deposit buffer. One workspace belongs to one
// run's state, so runs never share anything.

#include "deposit_buffer.h"
#include "emission_tables.h"
#include "transport_tables.h"

namespace orvcalc {

struct SimulationWorkspace {
    TransportTables transport;
    EmissionTables emission;
    DepositBuffer deposits;
};

} // namespace orvcalc
