/*
 * Runs a queue of steps and pauses from a single-shot timer. runNext() takes entries off the front
 * until it meets a pause, then returns to the event loop and is called again by the timeout.
 * finished() is emitted as running_ turns false, whether the queue ran out or stop() emptied it.
 */
#include "platform/device/PacedSteps.h"

#include <algorithm>
#include <cmath>

namespace vkd::device {

namespace {
double& pauseScale() {
    static double scale = 1.0;
    return scale;
}
}  // namespace

void PacedSteps::setPauseScale(double scale) { pauseScale() = scale; }

PacedSteps::PacedSteps(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PacedSteps::runNext);
}

void PacedSteps::add(Step step) { steps_.emplace_back(std::move(step)); }
void PacedSteps::pause(int ms) { steps_.emplace_back(ms); }

void PacedSteps::insertNext(std::vector<std::variant<Step, int>> steps) {
    // insertAt_ counts what the current step has already inserted: two entries and then one more
    // land at 0, 1 and 2, ahead of the older steps.
    steps_.insert(steps_.begin() + std::ptrdiff_t(std::min(insertAt_, steps_.size())), steps.begin(), steps.end());
    insertAt_ += steps.size();
}

void PacedSteps::start() {
    running_ = true;
    // Even the first step waits for the event loop, so nothing runs inside start() itself.
    timer_.start(0);
}

void PacedSteps::stop() {
    steps_.clear();
    timer_.stop();
    if (!running_) return;
    running_ = false;
    emit finished();
}

void PacedSteps::runNext() {
    // Steps run one after another until a pause hands the time back.
    while (running_ && !steps_.empty()) {
        // Taken off the queue before it runs, since the step may insert entries or clear the
        // queue.
        auto next = std::move(steps_.front());
        steps_.pop_front();
        if (const int* ms = std::get_if<int>(&next)) {
            timer_.start(int(std::lround(*ms * pauseScale())));
            return;
        }
        insertAt_ = 0;
        std::get<Step>(next)(*this);
    }
    // False when a step called stop(), which has already emitted finished().
    if (running_) {
        running_ = false;
        emit finished();
    }
}

}  // namespace vkd::device
