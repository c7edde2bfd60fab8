#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

namespace vkd::device {

// Steps sent to a slow device one after another, with pauses between them
// kept on a timer so the window goes on painting and answering while the
// device works. A step may add steps after itself (a loop over rows) or stop
// the rest (a failed lock).
class PacedSteps : public QObject {
    Q_OBJECT
public:
    explicit PacedSteps(QObject* parent = nullptr);

    // The steps run from here on see this; a step calls stop() to drop the rest.
    using Step = std::function<void(PacedSteps&)>;

    void add(Step step);
    void pause(int ms);
    // Steps inserted to run right after the current one, in the order given.
    void insertNext(std::vector<std::variant<Step, int>> steps);
    // Runs the steps; finished() once the last has run or stop() was called.
    void start();
    void stop();
    bool running() const { return running_; }

    // Every pause is multiplied by this (tests: 0).
    static void setPauseScale(double scale);

signals:
    void finished();

private:
    void runNext();

    std::deque<std::variant<Step, int>> steps_;
    QTimer timer_;
    bool running_ = false;
    size_t insertAt_ = 0;
};

}  // namespace vkd::device
