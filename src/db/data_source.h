#pragma once

#include <functional>
#include <memory>

namespace korva::db {

class Field;
class Query;
enum class DataSetState;

// Bound controls observe a dataset through a data source: record changed (open, close,
// scroll, post, cancel, delete, insert), state changed, a field's value changed. A control
// subscribes and keeps the returned Subscription; dropping it unsubscribes. Either side may
// go away first: a subscription outliving its data source, or a data source outliving its
// query, is harmless.
class DataSource {
  public:
    struct Callbacks {
        std::function<void()> recordChanged;
        std::function<void(DataSetState)> stateChanged;
        std::function<void(Field&)> fieldChanged;
    };

    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();
        void Reset();

        struct Registry;  // opaque

      private:
        friend class DataSource;
        Subscription(std::weak_ptr<Registry> registry, int id)
            : registry_(std::move(registry)), id_(id) {}
        std::weak_ptr<Registry> registry_;
        int id_ = 0;
    };

    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* DataSet() const { return dataSet_; }
    void SetDataSet(Query* dataSet);

    [[nodiscard]] Subscription Subscribe(Callbacks callbacks);

  private:
    friend class Query;
    void recordChanged();
    void stateChanged(DataSetState state);
    void fieldChanged(Field& field);
    void detach() { dataSet_ = nullptr; }

    Query* dataSet_ = nullptr;
    std::shared_ptr<Subscription::Registry> registry_;
};

}  // namespace korva::db
