/*
 * Keeps each data source's subscriber callbacks in a registry owned through a shared_ptr, while
 * every Subscription holds only a weak_ptr to it and an id. A subscription that outlives its data
 * source therefore finds the registry gone and just clears itself. The data source registers with
 * its query through addDataSource and removeDataSource. The query then calls the private
 * notifiers, and each notifier fans the event out to every callback set still registered when its
 * turn comes.
 */
#include "db/data_source.h"

#include <map>

#include "db/query.h"

namespace korva::db {

// Ids start at 1 and only increase, so an id is never reused for a later subscriber, and the 0
// that a default or moved-from Subscription holds names no entry.
struct DataSource::Subscription::Registry {
    std::map<int, std::shared_ptr<const Callbacks>> entries;
    int nextId = 1;
};

// The target first drops its own entry, so assigning over a live subscription unsubscribes it; the
// source is left with id 0 and an empty weak_ptr.
DataSource::Subscription& DataSource::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

DataSource::Subscription::~Subscription() {
    Reset();
}

void DataSource::Subscription::Reset() {
    // lock fails once the DataSource and its registry are destroyed, so Reset then only clears the
    // handle; erasing an id that is no longer present changes nothing.
    if (auto registry = registry_.lock()) registry->entries.erase(id_);
    registry_.reset();
    id_ = 0;
}

DataSource::DataSource(Query* dataSet) : registry_(std::make_shared<Subscription::Registry>()) {
    SetDataSet(dataSet);
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->removeDataSource(this);
}

void DataSource::SetDataSet(Query* dataSet) {
    // Setting the same query again returns before any notification; any real change, including to
    // null, tells subscribers the record changed so bound controls redraw.
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->removeDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->addDataSource(this);
    recordChanged();
}

DataSource::Subscription DataSource::Subscribe(Callbacks callbacks) {
    const int id = registry_->nextId++;
    // Callbacks are stored through a shared_ptr so a running notification can hold them while the
    // entry is erased.
    registry_->entries.emplace(id, std::make_shared<const Callbacks>(std::move(callbacks)));
    return Subscription(registry_, id);
}

// Each notification walks a snapshot of the ids and skips those that a callback removed,
// so a control may unsubscribe (or be destroyed) while being notified.
template <typename Fn>
static void each(const std::shared_ptr<DataSource::Subscription::Registry>& registry, Fn fn) {
    std::vector<int> ids;
    ids.reserve(registry->entries.size());
    for (const auto& [id, cb] : registry->entries) ids.push_back(id);
    for (int id : ids) {
        auto it = registry->entries.find(id);
        if (it == registry->entries.end()) continue;
        const auto callbacks = it->second;  // survives an unsubscribe from inside the call
        fn(*callbacks);
    }
}

void DataSource::recordChanged() {
    // The local copy keeps the registry alive if a callback destroys this DataSource while the
    // walk is still running.
    auto keep = registry_;
    each(keep, [](const Callbacks& cb) {
        if (cb.recordChanged) cb.recordChanged();
    });
}

void DataSource::stateChanged(DataSetState state) {
    auto keep = registry_;
    each(keep, [state](const Callbacks& cb) {
        if (cb.stateChanged) cb.stateChanged(state);
    });
}

void DataSource::fieldChanged(Field& field) {
    auto keep = registry_;
    each(keep, [&field](const Callbacks& cb) {
        if (cb.fieldChanged) cb.fieldChanged(field);
    });
}

}  // namespace korva::db
