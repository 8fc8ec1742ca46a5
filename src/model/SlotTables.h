// The largest tables of a comparison slot, each slot's table in a heap block of
// its own, so that the memory of a slot whose table nobody reads can be given
// back.
#pragma once

#include "model/Records.h"

#include <array>
#include <memory>

namespace vt {

// Addressed by slot 1..SlotCount. A released slot reads as a blank table (T{})
// and is made blank again when it is written. Whole tables copy and compare
// by their contents.
template <class T> class SlotTables {
  public:
    SlotTables() {
        for (auto& table : tables_) table = std::make_unique<T>();
    }
    SlotTables(const SlotTables& other) { *this = other; }
    SlotTables& operator=(const SlotTables& other) {
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            if (!other.tables_[i])
                tables_[i].reset();
            else if (tables_[i])
                *tables_[i] = *other.tables_[i];
            else
                tables_[i] = std::make_unique<T>(*other.tables_[i]);
        }
        return *this;
    }

    T& operator[](int c) {
        std::unique_ptr<T>& table = tables_[NumberedOffset<SlotCount>(c)];
        if (!table) table = std::make_unique<T>();
        return *table;
    }
    const T& operator[](int c) const {
        const std::unique_ptr<T>& table = tables_[NumberedOffset<SlotCount>(c)];
        return table ? *table : Blank();
    }

    void Release(int c) { tables_[NumberedOffset<SlotCount>(c)].reset(); }

    bool operator==(const SlotTables& other) const {
        for (int c = 1; c <= SlotCount; ++c)
            if (!((*this)[c] == other[c])) return false;
        return true;
    }

  private:
    static const T& Blank() {
        static const T blank{};
        return blank;
    }

    std::array<std::unique_ptr<T>, SlotCount> tables_;
};

} // namespace vt
