/*
 * Maps instance names to factories and, for whole-run forms, to the one widget built so far. Forms
 * must be added before they are asked for; a whole-run widget is then built at the first get() and
 * handed out again later, while an on-demand one is built at each call and not remembered here.
 * The guarded pointer in each entry empties itself when the widget is destroyed elsewhere, for
 * example with its parent.
 */
#include "shell/FormRegistry.h"

#include <QApplication>
#include <stdexcept>

namespace vkd::shell {

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const QString& instanceName, Lifetime lifetime, Factory factory) {
    // Adding a name again replaces its lifetime and factory but leaves a widget already built in
    // place.
    Entry& e = entries_[instanceName];
    e.lifetime = lifetime;
    e.factory = std::move(factory);
}

bool FormRegistry::has(const QString& instanceName) const { return entries_.contains(instanceName); }

QStringList FormRegistry::names() const {
    QStringList all = entries_.keys();
    all.sort();
    return all;
}

FormRegistry::Lifetime FormRegistry::lifetime(const QString& instanceName) const {
    auto it = entries_.constFind(instanceName);
    if (it == entries_.constEnd()) throw std::out_of_range("form not registered");
    return it->lifetime;
}

QWidget* FormRegistry::get(const QString& instanceName) {
    auto it = entries_.find(instanceName);
    if (it == entries_.end()) return nullptr;
    if (it->lifetime == Lifetime::OnDemand) return it->factory();
    // An instance destroyed meanwhile reads as null here and is built anew.
    if (!it->instance) it->instance = it->factory();
    return it->instance;
}

QWidget* FormRegistry::existing(const QString& instanceName) const {
    auto it = entries_.constFind(instanceName);
    return it == entries_.constEnd() ? nullptr : it->instance.data();
}

void FormRegistry::closeAll() {
    // Every top-level window but the main one: whole-run forms, forms created
    // on demand and any dialog they opened.
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow")) main = w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible()) w->close();
}

void FormRegistry::destroyAll() {
    // Deleting empties the guarded pointer, so a second call does no harm and a later get() builds
    // again.
    for (Entry& e : entries_) delete e.instance.data();
}

void FormRegistry::reset() {
    destroyAll();
    entries_.clear();
}

}  // namespace vkd::shell
