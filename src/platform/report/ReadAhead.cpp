/*
 * Runs a row source on its own thread and passes its rows in batches through a bounded queue to a
 * single reader. make fills batches and handOver queues them, waiting on room_ when the queue is
 * full; next empties one batch at a time and waits on ready_ when there is none. mutex_ guards the
 * queue, the end and stop flags and the fault, while taken_ and at_ belong to the reading side and
 * need no lock.
 */
#include "platform/report/ReadAhead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace vkd::report {

namespace {

constexpr size_t kBatchRows = 256;  // a hand-over every few pages
// Eight batches of 256 are 2048 queued rows; with the batch being filled and the one being read,
// at most 2560 are held.
constexpr size_t kBatchesAhead = 8;  // the memory a reader that stalls costs

class Reader {
public:
    explicit Reader(RowSource source) : maker_([this, s = std::move(source)]() mutable { make(s); }) {}

    // Wakes a maker waiting for room, then joins it. A maker busy in the source finds out only at
    // its next handOver, so this can wait for the rest of a batch.
    ~Reader() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        room_.notify_one();
        maker_.join();
    }

    std::optional<Row> next() {
        if (at_ == taken_.size()) {
            taken_.clear();
            at_ = 0;
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return !made_.empty() || ended_; });
            // The fault is looked at only once the queue is empty, so earlier rows come out first.
            // It is thrown once; further calls return nullopt.
            if (made_.empty()) {
                if (fault_) std::rethrow_exception(std::exchange(fault_, nullptr));
                return std::nullopt;
            }
            taken_ = std::move(made_.front());
            made_.pop_front();
            lock.unlock();
            room_.notify_one();
        }
        return std::move(taken_[at_++]);
    }

private:
    void make(RowSource& source) {
        std::vector<Row> batch;
        std::exception_ptr fault;
        bool read = true;  // the reader is still there
        try {
            for (bool more = true; more && read;) {
                // The batch was moved from on the previous round; clear gives it a known state
                // again.
                batch.clear();
                batch.reserve(kBatchRows);
                while (batch.size() < kBatchRows) {
                    std::optional<Row> row = source();
                    if (!row) {
                        more = false;
                        break;
                    }
                    batch.push_back(std::move(*row));
                }
                if (more) read = handOver(std::move(batch));
            }
        } catch (...) {
            fault = std::current_exception();
        }
        // The last batch goes with the end mark, and with the fault if there was one: 600 rows
        // make two full batches and a last one of 88.
        if (read) handOver(std::move(batch), true, fault);
        // What the source holds goes here, not in the reader's time.
        source = nullptr;
    }

    // False when the reader has gone.
    bool handOver(std::vector<Row> batch, bool last = false, std::exception_ptr fault = nullptr) {
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [this] { return made_.size() < kBatchesAhead || stopped_; });
            if (stopped_) return false;
            // An empty batch must not be queued, because next takes the first row of a batch
            // without checking. It occurs when the row count is a multiple of 256, or zero.
            if (!batch.empty()) made_.push_back(std::move(batch));
            if (last) {
                ended_ = true;
                fault_ = fault;
            }
        }
        ready_.notify_one();
        return true;
    }

    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<std::vector<Row>> made_;
    bool ended_ = false, stopped_ = false;
    std::exception_ptr fault_;

    // The reader's own: the batch it reads from.
    std::vector<Row> taken_;
    size_t at_ = 0;

    std::thread maker_;  // last: it starts once the rest is there
};

}  // namespace

RowSource readAhead(RowSource source) {
    // Reader cannot be copied, so copies of the returned function share one reader and one
    // position. The last copy to go stops the thread.
    return [reader = std::make_shared<Reader>(std::move(source))] { return reader->next(); };
}

}  // namespace vkd::report
