#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace vkd::shell {

// Forms of every subsystem are reached by their instance name ("T_bancos"),
// so a lower library never includes a higher one: each subsystem registers
// its forms at start-up (registerXxxForms(), called by main and by tests),
// and the menu and other forms ask the registry.
class FormRegistry {
public:
    enum class Lifetime {
        WholeRun,  // one instance, created on first use, kept until the end
        OnDemand,  // created for each use and freed by whoever opened it
    };
    using Factory = std::function<QWidget*()>;

    static FormRegistry& instance();

    void add(const QString& instanceName, Lifetime lifetime, Factory factory);
    bool has(const QString& instanceName) const;
    // Every registered instance name, sorted.
    QStringList names() const;
    Lifetime lifetime(const QString& instanceName) const;

    // WholeRun: the one instance (created now if needed). OnDemand: a new
    // instance that the caller owns. nullptr for a name not registered.
    QWidget* get(const QString& instanceName);
    template <class T>
    T* get(const QString& instanceName) { return qobject_cast<T*>(get(instanceName)); }

    // The WholeRun instance if it exists already, without creating it.
    QWidget* existing(const QString& instanceName) const;

    // Every open window of the program's forms is closed (log-off).
    void closeAll();
    // Frees the WholeRun instances (program end, between tests).
    void destroyAll();
    // Forgets every registration too (tests).
    void reset();

private:
    struct Entry {
        Lifetime lifetime;
        Factory factory;
        QPointer<QWidget> instance;
    };
    QHash<QString, Entry> entries_;
};

}  // namespace vkd::shell
