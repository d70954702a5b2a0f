/*
 * Runs a parallel run's batches. Batches are dealt to processes by index modulo the process count,
 * and each process runs its share on worker threads. Each batch fills a pooled BatchTally from
 * histories whose random numbers depend only on the seed, the emission unit and the photon index.
 * Workers hand finished tallies to a BatchQueue keyed by batch index. The main thread takes them
 * out in ascending order: rank 0 merges its own and the received ones into the statistics, and
 * other ranks send theirs to rank 0, then return the tally to the pool.
 */
#include "parallel_run.h"

#include "../engine_constants.h"
#include "../interaction_data.h"
#include "../run_conditions.h"
#include "batch_tally.h"
#include "parallel_tables.h"
#include "photon_histories.h"
#include "scan_source.h"
#include "track_scoring.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace orvcalc::parallel {

namespace {

// The photons of `unit` that batch `batch` of `batches` emits: an even share, the same for
// any split of the work.
std::int64_t shareStart(std::int64_t photons, int batch, int batches)
{
    // Consecutive batches tile 0..photons with no gap or overlap. For 10 photons in 4 batches the
    // starts are 0, 2, 5, 7, 10, giving shares of 2, 3, 2, 3.
    return photons * batch / batches;
}

template <class Scoring>
void simulateBatch(int batch, const ParallelSettings& settings, const ScanSource& source,
                   const ParallelTables& tables, const Phantom& phantom, BatchTally& tally)
{
    // Tallies come back from the pool still holding the previous batch, so they must be zeroed.
    tally.clear();
    Scoring scoring(tally);
    for (const EmissionUnit& unit : source.units()) {
        const std::int64_t first = shareStart(unit.photons, batch, settings.batches);
        const std::int64_t last = shareStart(unit.photons, batch + 1, settings.batches);
        for (std::int64_t i = first; i < last; ++i) {
            // Seeding per history makes the numbers independent of which thread or batch runs it.
            HistoryRandom random(settings.seed, unit.id, static_cast<std::uint32_t>(i));
            ParallelPhoton photon;
            // A photon that emit rejects still uses up its index, so later histories keep their
            // numbers.
            if (source.emit(unit, random, photon)) runHistory(photon, random, tables, phantom, scoring);
        }
    }
    // Deposits still held in the buffer must reach the cells before the tally is handed on.
    tally.flush();
}

// The batches finished by the workers, waiting to be merged or sent in order, and the tallies
// free for the next batch.
class BatchQueue {
public:
    explicit BatchQueue(int tallies)
    {
        for (int i = 0; i < tallies; ++i) free_.push_back(std::make_unique<BatchTally>());
    }
    std::unique_ptr<BatchTally> acquire()
    {
        std::unique_lock lock(mutex_);
        // Blocks while every tally is in use, which bounds how far workers can run ahead of the
        // merging.
        changed_.wait(lock, [this] { return !free_.empty(); });
        std::unique_ptr<BatchTally> tally = std::move(free_.back());
        free_.pop_back();
        return tally;
    }
    void finish(int batch, std::unique_ptr<BatchTally> tally)
    {
        std::lock_guard lock(mutex_);
        // Keyed by batch index, so waitFor can take batches in order whatever order they finish
        // in.
        finished_[batch] = std::move(tally);
        // Waiters for free tallies and for finished batches share one condition, so all are woken.
        changed_.notify_all();
    }
    std::unique_ptr<BatchTally> waitFor(int batch)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_.count(batch) > 0; });
        std::unique_ptr<BatchTally> tally = std::move(finished_[batch]);
        finished_.erase(batch);
        return tally;
    }
    void release(std::unique_ptr<BatchTally> tally)
    {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(tally));
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<BatchTally>> free_;
    std::map<int, std::unique_ptr<BatchTally>> finished_;
};

} // namespace

int threadsFor(int requested)
{
    // hardware_concurrency may report 0 when unknown; one thread is used then.
    if (requested > 0) return requested;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

std::unique_ptr<ParallelOutcome> runBatches(const RunConditions& c, const InteractionData& data,
                                            const ParallelSettings& settings,
                                            BatchExchange& exchange, const BatchProgress& progress)
{
    auto outcome = std::make_unique<ParallelOutcome>(ParallelOutcome{BatchStatistics(settings.regions)});
    auto tables = std::make_unique<ParallelTables>();
    buildParallelTables(data, *tables);
    const ScanSource source(c, data, settings.model, settings.emission);
    outcome->referenceKermaSum = source.referenceKermaSum();
    outcome->histories = source.histories();
    outcome->windowEstimateRelativeError = source.windowEstimateRelativeError();
    const Phantom phantom{c.phantomHalfFlatLength, c.phantomRadius, c.phantomHalfLength};

    const int rank = exchange.rank(), processes = exchange.processes();
    std::vector<int> mine;
    // Round robin: with 64 batches and 3 processes, rank 1 gets 1, 4, ..., 61.
    for (int b = rank; b < settings.batches; b += processes) mine.push_back(b);

    // Capped at this process's batch count; a rank with no batches starts no workers.
    const int threads = std::min<int>(settings.threads, static_cast<int>(mine.size()));
    // One tally per worker plus one for the merging thread to hold while the workers go on.
    BatchQueue queue(threads + 1);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter hands each index to exactly one worker.
        for (std::size_t i = next++; i < mine.size(); i = next++) {
            std::unique_ptr<BatchTally> tally = queue.acquire();
            if (settings.scoring == Scoring::collision)
                simulateBatch<CollisionScoring>(mine[i], settings, source, *tables, phantom, *tally);
            else
                simulateBatch<TrackScoring>(mine[i], settings, source, *tables, phantom, *tally);
            queue.finish(mine[i], std::move(tally));
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(work);

    if (rank == 0) {
        auto remote = std::make_unique<BatchTally>();
        for (int b = 0; b < settings.batches; ++b) {
            // Batch b belongs to rank b % processes; rank 0's own batches come from the queue, the
            // others from that rank.
            if (b % processes == 0) {
                std::unique_ptr<BatchTally> tally = queue.waitFor(b);
                outcome->statistics.add(tally->cells);
                queue.release(std::move(tally));
            } else {
                // The receive uses the batch index as its tag, so rank 0 always merges in index
                // order.
                exchange.receiveBatch(b, b % processes, remote->cells);
                outcome->statistics.add(remote->cells);
            }
            progress(b + 1, settings.batches);
        }
    } else {
        for (int b : mine) {
            std::unique_ptr<BatchTally> tally = queue.waitFor(b);
            exchange.sendBatch(b, tally->cells);
            queue.release(std::move(tally));
        }
    }
    // Workers end once the counter passes the last index; joining before returning keeps the
    // tables and source alive while they run.
    for (std::thread& worker : workers) worker.join();
    return outcome;
}

} // namespace orvcalc::parallel
