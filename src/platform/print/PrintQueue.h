#pragma once

#include <QString>

namespace vkd::print {

// What the print service says of one destination, asked with lpstat and
// lpoptions just before a job is sent.
struct QueueFacts {
    bool clientInstalled = true;  // the CUPS programs could be run
    bool serviceRunning = false;
    QString name;                 // the queue asked for, or the default destination
    bool exists = false;
    bool accepting = false;
    bool paused = false;
    // A PostScript or PDF printer: it prints pages only, and raw text sent to
    // it comes out as a blank page, if at all.
    bool pagesOnly = false;
};

// `queue` empty: the default destination.
QueueFacts queueFacts(const QString& queue);

enum class JobKind { Pages, RawText };

// Throws PrintError, in the user's words, when a job of this kind sent to
// `queue` (empty: the default) would not be printed: the service is not
// running, the printer is missing, not accepting jobs or paused, or raw text
// would go to a printer of pages. Returns the queue's name otherwise.
QString checkQueue(const QString& queue, JobKind kind);

// The cause of a job the service refused, asked again once it refused.
QString refusedJobMessage(const QString& queue, JobKind kind);

}  // namespace vkd::print
