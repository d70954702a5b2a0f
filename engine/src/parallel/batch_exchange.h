#pragma once
// How the processes of a parallel run share its work. One process (rank 0) reads the inputs,
// merges every batch in the order of its index and writes the outputs; with more processes
// (the MPI build under mpirun) each runs the batches whose index modulo the number of
// processes is its rank and sends their tallies to rank 0. The plain engine has one process
// and never sends anything.

#include <memory>
#include <string>
#include <vector>

namespace orvcalc {
struct InteractionData;
struct RunConditions;
} // namespace orvcalc

namespace orvcalc::parallel {

class BatchExchange {
public:
    virtual ~BatchExchange() = default;

    virtual int rank() const = 0;
    virtual int processes() const = 0;
    // Whether this build runs only the parallel mode (the MPI build: the exact mode would have
    // every process write the same result).
    virtual bool parallelOnly() const { return false; }

    // Rank 0 passes the run's inputs, or that there is no run (`proceed` false); the other
    // ranks receive them.
    virtual void shareInputs(RunConditions& conditions, InteractionData& data, bool& proceed) = 0;
    // Rank 0 tells the others that the user has started the run.
    virtual void shareStart() = 0;

    virtual void sendBatch(int batch, const std::vector<double>& cells) = 0;
    virtual void receiveBatch(int batch, int fromRank, std::vector<double>& cells) = 0;
};

// The exchange of this build: one process, or MPI in the MPI build. Takes the program's
// arguments (MPI may consume some) and returns them without.
std::unique_ptr<BatchExchange> makeBatchExchange(int& argc, char**& argv);

} // namespace orvcalc::parallel
