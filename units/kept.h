#pragma once
/// The last few results of a pure function, kept so that the same inputs met again are not
/// worked out again. Each is meant as a thread_local: no locking.

#include <QList>
#include <array>
#include <cstddef>
#include <optional>

namespace plx {

/// Results by their inputs: a slot chosen by the inputs' hash holds one pair, replaced by the
/// next inputs that land there.
template <class Key, class Value, std::size_t N>
class KeptByKey {
  public:
    /// The value kept for `key`, or `make()` kept and given. Nothing is kept when make throws.
    template <class Make>
    const Value& get(const Key& key, std::size_t hash, Make make) {
        Slot& s = slots_[hash % N];
        if (!(s.value && s.key == key)) {
            Value v = make();
            s.key = key;
            s.value = std::move(v);
        }
        return *s.value;
    }

  private:
    struct Slot {
        Key key{};
        std::optional<Value> value;
    };
    std::array<Slot, N> slots_;
};

/// Values made from an implicitly shared list (catalogue rows, item texts): the list handed out
/// again shares its data, and holding it here keeps that data from being reused for another
/// list, so the same data means the same list. The last N are kept.
template <class T, class Value, std::size_t N>
class KeptForList {
  public:
    const Value* find(const QList<T>& list) const {
        for (const Entry& e : kept_)
            if (!list.isEmpty() && list.constData() == e.list.constData() &&
                list.size() == e.list.size())
                return &e.value;
        return nullptr;
    }
    void keep(const QList<T>& list, Value value) {
        kept_[next_] = {list, std::move(value)};
        next_ = (next_ + 1) % N;
    }

  private:
    struct Entry {
        QList<T> list;
        Value value{};
    };
    std::array<Entry, N> kept_;
    std::size_t next_ = 0;
};

}  // namespace plx
