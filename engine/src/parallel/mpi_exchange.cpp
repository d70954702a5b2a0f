// The exchange of the MPI build (orvcalc-mpi): the processes started by mpirun share the work
// of one parallel run. Rank 0 reads the inputs and passes them on; every rank runs its share of
// the batches on its own threads and sends their tallies to rank 0, which merges them in the
// order of their index.

#include "../interaction_data.h"
#include "../run_conditions.h"
#include "batch_exchange.h"

#include <mpi.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace orvcalc::parallel {

namespace {

static_assert(std::is_trivially_copyable_v<InteractionData>);

// The conditions without their two texts (only rank 0 writes the result, and it has them).
template <class Field>
void shareField(Field& field)
{
    static_assert(std::is_trivially_copyable_v<Field>);
    MPI_Bcast(&field, static_cast<int>(sizeof field), MPI_BYTE, 0, MPI_COMM_WORLD);
}

void shareConditions(RunConditions& c)
{
    shareField(c.sourceAxisDistance);
    shareField(c.beamSizeRotation);
    shareField(c.beamSizeBodyAxis);
    shareField(c.phantomFlatLength);
    shareField(c.phantomThickness);
    shareField(c.historyCount);
    shareField(c.filterPointCount);
    shareField(c.filterDistance);
    shareField(c.filterThickness);
    shareField(c.spectrumFluence);
    shareField(c.lines);
    shareField(c.phantomHalfFlatLength);
    shareField(c.phantomRadius);
    shareField(c.topEnergyBin);
    shareField(c.spectrumSum);
    shareField(c.halfBeamSizeRotation);
    shareField(c.halfBeamSizeBodyAxis);
    shareField(c.fullFanAngle);
    shareField(c.halfConeAngle);
    shareField(c.phantomHalfLength);
}

class MpiExchange : public BatchExchange {
public:
    MpiExchange(int& argc, char**& argv)
    {
        int provided = 0;
        // Only the main thread of each process calls MPI.
        MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
        MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
        MPI_Comm_size(MPI_COMM_WORLD, &processes_);
    }
    ~MpiExchange() override { MPI_Finalize(); }

    int rank() const override { return rank_; }
    int processes() const override { return processes_; }
    bool parallelOnly() const override { return true; }

    void shareInputs(RunConditions& conditions, InteractionData& data, bool& proceed) override
    {
        int go = proceed ? 1 : 0;
        MPI_Bcast(&go, 1, MPI_INT, 0, MPI_COMM_WORLD);
        proceed = go != 0;
        if (!proceed) return;
        shareConditions(conditions);
        MPI_Bcast(&data, static_cast<int>(sizeof data), MPI_BYTE, 0, MPI_COMM_WORLD);
    }
    void shareStart() override { MPI_Barrier(MPI_COMM_WORLD); }

    void sendBatch(int batch, const std::vector<double>& cells) override
    {
        MPI_Send(cells.data(), static_cast<int>(cells.size()), MPI_DOUBLE, 0, batch, MPI_COMM_WORLD);
    }
    void receiveBatch(int batch, int fromRank, std::vector<double>& cells) override
    {
        MPI_Recv(cells.data(), static_cast<int>(cells.size()), MPI_DOUBLE, fromRank, batch,
                 MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    }

private:
    int rank_ = 0;
    int processes_ = 1;
};

} // namespace

std::unique_ptr<BatchExchange> makeBatchExchange(int& argc, char**& argv)
{
    return std::make_unique<MpiExchange>(argc, argv);
}

} // namespace orvcalc::parallel
