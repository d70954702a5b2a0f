// The exchange of the plain engine: a single process that never sends or receives.

#include "batch_exchange.h"

#include <stdexcept>

namespace orvcalc::parallel {

namespace {

class SingleProcess : public BatchExchange {
public:
    int rank() const override { return 0; }
    int processes() const override { return 1; }
    void shareInputs(RunConditions&, InteractionData&, bool&) override {}
    void shareStart() override {}
    void sendBatch(int, const std::vector<double>&) override
    {
        throw std::logic_error("a single process sends no batches");
    }
    void receiveBatch(int, int, std::vector<double>&) override
    {
        throw std::logic_error("a single process receives no batches");
    }
};

} // namespace

std::unique_ptr<BatchExchange> makeBatchExchange(int&, char**&)
{
    return std::make_unique<SingleProcess>();
}

} // namespace orvcalc::parallel
